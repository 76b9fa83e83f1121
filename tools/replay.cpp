#include "replay.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <istream>
#include <string>

#include "notation.h"
#include "output.h"
#include "record.h"

namespace pinarki {

namespace {

// A file name as the error line shows it: control bytes escaped as \xNN, so that the line stays
// one line.
std::string ShownFileName(const std::string& file) {
    if (file == "-") return "<stdin>";
    std::string shown;
    for (const char c : file) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            shown += "\\x";
            shown += hex[u >> 4];
            shown += hex[u & 15];
        } else {
            shown += c;
        }
    }
    return shown;
}

// Reads at most MaxRecordBytes + 1 bytes of a record: one more than a record may hold, so that
// the reader sees that it is too large, and an endless source (a device, a pipe) cannot hold
// the console up. On failure returns false with `error` set.
bool ReadRecordText(const std::string& file, std::istream& in, std::string& text,
                    std::string& error) {
    text.resize(MaxRecordBytes + 1);
    if (file == "-") {
        in.read(text.data(), std::streamsize(text.size()));
        text.resize(std::size_t(in.gcount()));
        if (in.bad()) {
            error = "cannot read standard input";
            return false;
        }
        return true;
    }
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) {
        error = std::string("cannot open the file: ") + std::strerror(errno);
        return false;
    }
    const std::size_t got = std::fread(text.data(), 1, text.size(), f);
    const bool failed = std::ferror(f) != 0;
    const int readErrno = errno;
    std::fclose(f);
    if (failed) {
        error = std::string("cannot read the file: ") + std::strerror(readErrno);
        return false;
    }
    text.resize(got);
    return true;
}

}  // namespace

bool LoadRecord(const TRequest& request, std::istream& in, std::ostream& err, TGameRecord& game) {
    const std::string shown = ShownFileName(request.File);
    std::string text, readError;
    if (!ReadRecordText(request.File, in, text, readError)) {
        err << "error: " << shown << ":0: " << readError << '\n';
        return false;
    }
    TRecordError error;
    if (!ParseRecord(text, game, error, request.Rules)) {
        err << "error: " << shown << ':' << error.Line << ": " << error.What << '\n';
        return false;
    }
    return true;
}

int RunReplay(const TRequest& request, std::istream& in, std::ostream& out, std::ostream& err) {
    TGameRecord game;
    if (!LoadRecord(request, in, err, game)) return 2;
    WriteLine(out,
              FormatPosition(ReplayRecord(game)) + " moves " + std::to_string(game.Moves.size()));
    return 0;
}

}  // namespace pinarki
