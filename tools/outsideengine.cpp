/*
 * Runs another program as a child process and talks to it over two pipes, one line out and one
 * line back. The constructor starts the child, Ask writes a position and blocks until a whole
 * answer line has come, and the destructor ends the child and reaps it. Bytes read past an
 * answer's newline stay in pending_ for the next call. OutsideSearchArgs builds the child's
 * arguments and ReadSearchLine turns its answers into results.
 */
#include "outsideengine.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "notation.h"

namespace pinarki {

namespace {

// A pipe may take only part of the text, so the loop goes on from the first unwritten byte; an
// interrupted write is tried again.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

}  // namespace

TOutsideEngine::TOutsideEngine(const std::string& program, const std::vector<std::string>& args) {
    int in[2], out[2];
    // Close-on-exec keeps the parent's pipe ends out of the started program. If it held a copy of
    // in[1], closing to_ would not give it end of input.
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    // Built before the fork, so that the child has only dup2, execv and _exit to call. The
    // pointers borrow the strings of program and args, and execv needs the null at the end.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child: its ends of the pipes as its standard input and output (dup2 clears the
        // close-on-exec flag of the copies), standard error shared with ours.
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    if (pid < 0) {
        ::close(in[1]);
        ::close(out[0]);
        return;
    }
    // Set only after a successful fork: on each early return pid_ stays -1, which Started(), Ask
    // and the destructor test.
    pid_ = pid;
    to_ = in[1];
    from_ = out[0];
}

TOutsideEngine::~TOutsideEngine() {
    if (pid_ <= 0) return;
    // End of its input ends its batch; a search still running is not waited for.
    ::close(to_);
    ::close(from_);
    ::kill(pid_, SIGTERM);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

TSearchResult TOutsideEngine::Ask(const TPosition& pos) {
    if (pid_ <= 0) return {};
    // A child that has ended must not end us with SIGPIPE: the write just fails.
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old);
    const bool written = WriteAll(to_, FormatPosition(pos) + '\n');
    ::sigaction(SIGPIPE, &old, nullptr);
    if (!written) return {};
    for (;;) {
        // Looked for before reading, since an earlier read may have brought this line already;
        // reading first could block for nothing.
        if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
            const std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return ReadSearchLine(line);
        }
        char buffer[512];
        const ssize_t n = ::read(from_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        pending_.append(buffer, std::size_t(n));
    }
}

std::vector<std::string> OutsideSearchArgs(bool strong, std::int32_t depth, std::int64_t budgetMs,
                                           std::int32_t threads, bool homeRule,
                                           std::uint64_t seed) {
    // The console takes a day at most.
    constexpr std::int64_t MaxMs = 86400000;
    std::vector<std::string> args = {"search", "-"};
    // A positive depth wins and the time budget is then ignored. Otherwise a budget of 0 is sent
    // as 1 ms.
    if (depth > 0)
        args.insert(args.end(), {"--depth", std::to_string(depth)});
    else
        args.insert(args.end(),
                    {"--time", std::to_string(std::clamp<std::int64_t>(budgetMs, 1, MaxMs))});
    if (strong) args.push_back("--strong");
    args.insert(args.end(), {"--threads", std::to_string(threads), "--seed", std::to_string(seed)});
    if (homeRule) args.push_back("--home-rule");
    return args;
}

TSearchResult ReadSearchLine(const std::string& line) {
    TSearchResult result;
    std::istringstream fields(line);
    std::string key, value;
    bool moved = false;
    while (fields >> key >> value) {
        char* end = nullptr;
        const long long number = std::strtoll(value.c_str(), &end, 10);
        // The whole value must be digits with an optional sign: "12x" is no number, and its field
        // keeps its default.
        const bool isNumber = end != value.c_str() && *end == '\0';
        if (key == "bestmove") {
            const auto move = ParseMove(value);
            if (!move) return {};
            result.Move = *move;
            moved = true;
        } else if (key == "score" && isNumber) {
            result.Score = std::int32_t(number);
        } else if (key == "depth" && isNumber) {
            result.Depth = std::int32_t(number);
        } else if (key == "nodes" && isNumber) {
            result.Nodes = std::uint64_t(number);
        } else if (key == "left" && isNumber) {
            result.Left = std::int32_t(number);
        } else if (key == "search") {
            for (const TSearchKind kind : {TSearchKind::Contact, TSearchKind::Race,
                                           TSearchKind::Strong, TSearchKind::Solved})
                if (value == SearchKindName(kind)) result.Kind = kind;
        }
    }
    // The move must also come first: "score 12 bestmove c1-e1" is refused although its move was
    // read.
    if (!moved || line.compare(0, 9, "bestmove ") != 0) return {};
    return result;
}

}  // namespace pinarki
