/*
 * Runs one console command from its arguments to its exit status. RunEngine wraps Run and turns
 * any exception into an error line and status 1. Run goes through fixed stages: parse the
 * arguments, read the earlier positions, make the search tables, run the command, and last check
 * the output stream. Each of the first three can refuse with status 2 before a command has written
 * anything. The engine's tables and the record of their size outlive a call, so consecutive calls
 * in one process share them; the request is local to its call.
 */
#include "engine_cli.h"

#include <cstddef>
#include <exception>
#include <new>
#include <ostream>

#include "analyse.h"
#include "batch.h"
#include "bench.h"
#include "earlier.h"
#include "engine.h"
#include "match.h"
#include "options.h"
#include "replay.h"

namespace pinarki {

namespace {

// One string, joined from adjacent literals; help writes it to the output, an empty command line
// to the error stream. Its numbers are typed in, not taken from the constants: the depth limit of
// 64 and the 65536 MB repeat the defaults of TEngineLimits, so a change there needs one here, and
// a caller's own limits do not show in the text. The \? in the analyse part keeps two question
// marks and a '>' from being read as the trigraph for '}' where trigraphs are still in force.
const char kUsage[] =
    "usage: pinarki-engine <command> [arguments]\n"
    "\n"
    "A position is one argument (quote it):\n"
    "  <rank 8>/<rank 7>/.../<rank 1> <side> <layout>\n"
    "  ranks of 8 characters for files a..h: 'w' white, 'b' black, '.' empty;\n"
    "  side 'w' or 'b'; layout 'rect' or 'tri'. For example the rectangle start:\n"
    "  \"....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect\"\n"
    "In place of the position, '-' reads positions from standard input, one a line, and\n"
    "answers each line with one line. Options come after the position.\n"
    "\n"
    "Commands:\n"
    "  moves POS             the legal moves of the side to move, in list order\n"
    "  winner POS [--home-rule] [--ply N]\n"
    "                        white, black or none\n"
    "  eval POS [--no-noise] [--seed S] [--ply N]\n"
    "                        contact <n> race <n>: both evaluations for the side to move\n"
    "  perft POS --depth D   leaves <n>: the move sequences of length D\n"
    "  search POS --depth D [--no-noise] [--seed S] [--exhaustive] [--threads N]\n"
    "       [--home-rule] [--ply N] [--hash MB]\n"
    "                        bestmove <move> score <n> search <contact|race> depth <d>\n"
    "                        nodes <n> ms <n>\n"
    "  search POS --time MS [--no-noise] [--seed S] [--threads N] [--home-rule]\n"
    "       [--ply N] [--hash MB]\n"
    "                        the same line: the normal search deepens depth after depth for\n"
    "                        MS milliseconds and answers with the deepest depth it finished\n"
    "                        (depth: that depth; nodes: all depths; ms: the whole time)\n"
    "  search POS (--depth D | --time MS) --strong [--no-noise] [--seed S] [--threads N]\n"
    "       [--earlier FILE]\n"
    "                        the strong player's answer on the same line: search strong, or\n"
    "                        search solved ... left <n> when its race solver found the least\n"
    "                        number of moves (n: the side to move's own moves still needed)\n"
    "  eval POS --strong     strong <n>: the strong evaluation for the side to move\n"
    "  play --games N [--seed S] [--white normal|exhaustive|strong]\n"
    "       [--black normal|exhaustive|strong]\n"
    "       [--max-moves M] [--time-scale F] [--threads N] [--home-rule]\n"
    "       [--draw-by-repetition] [--hash MB]\n"
    "                        computer against computer, games alternating rect and tri; a\n"
    "                        normal side thinks for 20000 ms a move (as search --time), an\n"
    "                        exhaustive side keeps the automatic depth rule; a game\n"
    "                        unfinished after M half-moves (default 400) counts as none; F\n"
    "                        divides both 20000 ms budgets (default 1); max-depth is the\n"
    "                        deepest search played (after the race search's floor); each\n"
    "                        game line ends with longest-move <half-move of max-ms>\n"
    "                        contact-depth <n> race-depth <n> (the deepest of each kind)\n"
    "  play ... [--white-threads N] [--black-threads N] [--white-ms MS] [--black-ms MS]\n"
    "       [--white-depth D] [--black-depth D] [--white-level N] [--black-level N]\n"
    "       [--swap-colours] [--moves]\n"
    "                        a side's own threads (default --threads) and milliseconds a move\n"
    "                        (in place of 20000 / F; for an exhaustive side the depth rule's\n"
    "                        budget), or a fixed depth (a normal or strong side); a strong\n"
    "                        side's game lines add strong-depth <n> solved-depth <n>;\n"
    "                        --white-level N plays that side as the window's level N (its\n"
    "                        player, depth or time); play --levels lists the levels:\n"
    "                        level <n> name <name> player <p> depth <d>|time <ms> noise on\n"
    "                        --swap-colours exchanges the colours' settings in games\n"
    "                        3, 4, 7, 8, ... (game lines add colours <given|swapped>, the\n"
    "                        summary given-white <wins> given-black <wins>); --moves prints\n"
    "                        before each game line one line per half-move:\n"
    "                        move <n> game <i> side <colour> bestmove <move> score <n>\n"
    "                        search <kind> depth <d> nodes <n> threads <n> end <why>\n"
    "                        us <n> over-us <n> gap-us <n>\n"
    "  play ... --sprt ELO0 ELO1 [--white-engine FILE] [--black-engine FILE]\n"
    "                        a sequential test of the settings given for white against\n"
    "                        black's (implies --swap-colours; a pair is a layout's two games,\n"
    "                        colours swapped); after every four games: sprt pairs <n> llr <x>\n"
    "                        lower <x> upper <x> elo <x> error <x> penta <n0>,...,<n4>; it\n"
    "                        stops when a hypothesis is accepted, and ends with sprt: verdict\n"
    "                        <H0|H1|none> pairs <n> llr <x> elo <x> error <x>; FILE, another\n"
    "                        build of this console, plays that side over its search -\n"
    "  bench [--quick] [--exhaustive | --strong] [--threads N] [--hash MB]\n"
    "                        searches a fixed suite of positions without noise: one row per\n"
    "                        position (index, search, depth, nodes, ms), then\n"
    "                        bench: nodes <total> ms <total> nps <nodes per second>;\n"
    "                        --exhaustive benches the plain search (its node counts are\n"
    "                        fixed by the search itself); --strong benches the strong search\n"
    "                        two depths deeper beside the normal one (each row and the\n"
    "                        summary add the normal search's figures)\n"
    "  replay FILE [--home-rule]\n"
    "                        reads a game record and replays its moves with the rules:\n"
    "                        <position reached> moves <half-moves replayed>; '-' reads the\n"
    "                        record from standard input\n"
    "  analyse FILE [--time MS | --depth D] [--threads N] [--home-rule]\n"
    "                        the strong player judges every half-move of a game record: the\n"
    "                        position before it is searched for MS milliseconds (default\n"
    "                        1000) or to depth D, and the move played is compared with the\n"
    "                        best; one line a half-move:\n"
    "                        ply <n> side <colour> played <move> best <move>\n"
    "                        chance <before> <after> loss <x> mark <-|?!|?|?\?>\n"
    "                        then one line a side, white first:\n"
    "                        analysis side <colour> moves <n> inaccuracies <n> mistakes <n>\n"
    "                        blunders <n> accuracy <percent>; chances are the mover's, 0.000\n"
    "                        to 1.000; a loss of 0.100, 0.200, 0.300 or more is marked ?!, ? or\n"
    "                        ?\?; '-' reads the record from standard input\n"
    "  help                  this text\n"
    "\n"
    "--no-noise makes the random term of the evaluations 0 (it wins over --seed); --seed takes\n"
    "a decimal number; without either the noise is seeded from the clock. A repeated option\n"
    "takes its last value. Depths run from 1 to the limit of 64.\n"
    "\n"
    "--threads N: how many threads the normal search runs on (default: every core of the\n"
    "machine). With the noise off its answer does not depend on N, with the noise on the law of\n"
    "its answer does not; nodes then counts every thread's positions. The exhaustive search\n"
    "always runs on one thread: with --exhaustive (and for an exhaustive side of play) the\n"
    "option is checked and has no effect.\n"
    "\n"
    "--hash MB (search, play, bench): the size of the search tables in megabytes, from 1 to\n"
    "65536 (default 48), made once before the first search; in '-' mode every line, and in play\n"
    "both sides, use the same tables. The size changes nodes and ms, not the answer of a search\n"
    "to a given depth with the noise off. The strong player's table is made within the same\n"
    "size (32 MB of the default 48); its search prunes by it, so its answer may change with it.\n"
    "\n"
    "--earlier FILE (search): the game's positions before the one searched, one position a\n"
    "line, oldest first ('-': standard input); the strong player's waiting rule weighs by them\n"
    "how long its side has waited at home. Without it a lone position has no history.\n"
    "\n"
    "House rules, off unless asked for: --home-rule also gives the game to a side whose target\n"
    "is full when the enemy pieces still in it are counted for it (one own piece in it at\n"
    "least); the searches play under it. It decides a game only from its half-move 170 on\n"
    "(before it the standard winner test alone): play and replay count the game's half-moves,\n"
    "and --ply N (winner, search, eval) gives a lone position the half-moves played before it\n"
    "(without it a lone position is past the opening). --draw-by-repetition ends a game drawn at "
    "the third\n"
    "occurrence of a position with the same side to move: its line reads 'winner none' with\n"
    "'reason repetition' ('reason max-moves' for a game cut at M half-moves), and 'by home-rule'\n"
    "marks a win that the home rule alone gave. replay honours the record's 'rules' line.\n"
    "\n"
    "A game record is the text the window saves: 'pinarki 1', 'start POS', then the moves\n"
    "numbered as in the move history, '01: d2-d4 h7-h5' ('01: ... h7-h5' when black begins);\n"
    "blank lines and lines starting with '#' are skipped. A refused record prints\n"
    "'error: FILE:LINE: what is wrong' (line 0: the file could not be read).\n"
    "\n"
    "Exit status: 0 done; 2 bad input (one 'error:' line on standard error); 1 when some lines\n"
    "read in '-' mode were bad (each answered with an 'error:' line) or the output failed.\n";

// The bytes of the program engine's tables as this console last made them. One process may run
// the console many times (the tests, the fuzz targets): a run without --hash after one with it
// gets tables of the default size again, and a run at the size already made allocates nothing.
std::size_t TablesMade = TEngine::DefaultTableBytes;

// Makes the search tables that `request` asks for before its first search. On failure returns
// false with `error` set; the tables are then those made before.
bool MakeTables(const TRequest& request, std::string& error) {
    // The cast comes before the shift so that the product is formed in size_t: 1 MB gives 1048576
    // bytes, but 65536 MB gives 2 to the power 36, which a 32-bit int could not hold.
    const std::size_t bytes =
        request.HashMb ? std::size_t(*request.HashMb) << 20 : TEngine::DefaultTableBytes;
    // The sizes are compared in bytes, so an explicit --hash equal to the default counts as no
    // change. TablesMade starts at the default, so a process that never asks for another size
    // never gets past this line.
    if (bytes == TablesMade) return true;
    // Only a failed allocation becomes a refusal here; any other exception passes through Run to
    // RunEngine and ends with status 1 instead of 2.
    try {
        DefaultEngine().SetTableBytes(bytes);
        // Set only once SetTableBytes has returned. Were it set before, a failed allocation would
        // leave the refused size on record, and the next run asking for that size would return
        // true without having it.
        TablesMade = bytes;
        return true;
    } catch (const std::bad_alloc&) {
        // The engine keeps tables of the size it had (TablesMade still says which).
        error = "cannot allocate search tables of " + std::to_string(*request.HashMb) + " MB";
        return false;
    }
}

// The stages depend on their order: the earlier positions need the file name and the home rule
// from the parsed request, and the tables must have their size before the command starts to
// search. Errors found here go to `err` as one line; the commands that are given `err` report
// their own. Exceptions are left to RunEngine.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, const TEngineLimits& limits) {
    // A missing command is an error, so the usage goes to the error stream with status 2; the help
    // command writes the same text to the output with status 0.
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    TRequest request;
    std::string error;
    // The caller's limits enter here; apart from what parsing leaves in the request, they are not
    // passed on to the commands below.
    if (!ParseArguments(args, limits, request, error)) {
        err << "error: " << error << '\n';
        return 2;
    }
    // Without a file name the && stops before the read, and `in` is left whole for the command.
    // With '-' as the file this read takes its rows from `in`, ahead of any command that reads the
    // same stream. The positions go into the request, where the search later finds them.
    if (!request.EarlierFile.empty() &&
        !ReadEarlierPositions(request.EarlierFile, in, request.Rules.HomeRule, request.Earlier,
                              error)) {
        err << "error: " << error << '\n';
        return 2;
    }
    const TCommand command = request.Info->Command;
    // The command is tested first, so the others never resize the tables: an eval between two
    // searches with the same --hash leaves them in place. A new command that searches has to be
    // added to this list, or it runs on tables of whatever size an earlier call in the process
    // left.
    if ((command == TCommand::Search || command == TCommand::Play || command == TCommand::Bench ||
         command == TCommand::Analyse) &&
        !MakeTables(request, error)) {
        err << "error: " << error << '\n';
        return 2;
    }
    // Stays 0 for help and bench, which set no status of their own; for them only the stream check
    // after the switch can report a failure.
    int status = 0;
    switch (request.Info->Command) {
        case TCommand::Help:
            out << kUsage;
            // Pushes the text out now, so that a failed write already shows in the stream state
            // when it is tested below. Left in the buffer, it could fail after the status had been
            // decided.
            out.flush();
            break;
        case TCommand::Play:
            // RunPlay gets no error stream: it returns 1 when the output breaks between games, and
            // the check below then writes the error line.
            status = RunPlay(request, out);
            break;
        case TCommand::Bench:
            // Strong is tested first, so a request with both flags set would run the strong bench.
            // Both functions return their node total, which is dropped here: the summary line has
            // already written it, and a node count must not end up as the exit status.
            if (request.Strong)
                RunStrongBench(request.Quick ? TBenchSuite::Quick : TBenchSuite::Full, out,
                               request.Threads);
            else
                RunBench(request.Quick ? TBenchSuite::Quick : TBenchSuite::Full, out,
                         request.Exhaustive, request.Threads);
            break;
        case TCommand::Replay:
            // Replay and analyse get `in` as well, for a record given as '-', and `err`, for the
            // line that refuses a record.
            status = RunReplay(request, in, out, err);
            break;
        case TCommand::Analyse:
            status = RunAnalyse(request, in, out, err);
            break;
        // The commands on positions: moves, winner, eval, perft and search. A command added to
        // TCommand without a case of its own also lands here.
        default:
            status = RunPositionCommand(request, in, out, err);
            break;
    }
    // Tested once, after whichever command ran, since a failed stream keeps its state until it is
    // cleared. A full disk or a closed pipe is thus reported even when the command itself returned
    // 0.
    if (!out) {
        err << "error: cannot write the output\n";
        // Bad input outranks the broken output: status 2 stays 2, while 0 and 1 both become 1.
        return status == 2 ? 2 : 1;
    }
    return status;
}

}  // namespace

// The pointer is to a static array: it stays valid for the whole run and the caller must not free
// it.
const char* EngineUsage() {
    return kUsage;
}

int RunEngine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err) {
    // The temporary limits live until the call returns, so passing them on by reference is sound.
    return RunEngine(args, in, out, err, TEngineLimits{});
}

// What a command wrote before an exception stays on the output; the caller learns of the failure
// from the error line and the status. Memory running out gives 1 here, unlike search tables that
// cannot be allocated, which MakeTables catches itself and Run answers with 2.
int RunEngine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, const TEngineLimits& limits) {
    // Nothing below throws on its own; running out of memory (a line of gigabytes in '-' mode)
    // is still answered with an error line rather than an abort.
    try {
        return Run(args, in, out, err, limits);
    } catch (const std::exception& e) {
        // std::bad_alloc derives from std::exception, so lack of memory arrives here; the wording
        // of what() is up to the standard library.
        err << "error: " << e.what() << '\n';
        return 1;
    } catch (...) {
        // Reached by a thrown object of another type, which has no message to print.
        err << "error: unexpected failure\n";
        return 1;
    }
}

}  // namespace pinarki
