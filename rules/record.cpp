/*
 * Writes a game as a text record and reads one back, accepting only moves that can be played from
 * its start position. ParseRecord hands the text to a fresh TRecordReader, which passes through
 * the stages of header, start, optional rules and moves, one line at a time. Each move is played
 * on a TGame as it is read, so the rules must be settled before the first move. The first fault
 * ends the reading, and the caller's game is replaced only when the whole text has been accepted.
 * FormatRecord writes the same lines from a finished or unfinished game, and ReplayRecord plays
 * the moves again to reach the last position.
 */
#include "record.h"

#include "game.h"
#include "notation.h"

namespace pinarki {

namespace {

// The reader also spells out "pinarki ", "start " and "rules " with their trailing space, and
// FormatRecord writes "start " itself, so a change to one of these words must be made there as
// well.
constexpr std::string_view kHeader = "pinarki 1";
constexpr std::string_view kStart = "start";
constexpr std::string_view kRules = "rules";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// '\r' counts as blank so that lines ending in "\r\n" read like those ending in '\n'; '\n' itself
// has already been removed by the line split.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence (overlong
// forms, surrogates and code points above U+10FFFF included), or npos when there is none.
std::size_t FindBadUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII
        // characters.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            // A second byte below 0xA0 would spell a code point under U+0800, which fits in two
            // bytes.
            if (c == 0xE0) low = 0xA0;
            // ED 9F BF is U+D7FF; a second byte of 0xA0 or more would reach the surrogates.
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            // A second byte below 0x90 would spell a code point under U+10000, which fits in three
            // bytes.
            if (c == 0xF0) low = 0x90;
            // F4 8F BF BF is U+10FFFF, the last code point.
            if (c == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        // The sequence is cut off by the end of the text. Checking one line at a time splits no
        // valid sequence, since '\n' never occurs inside one.
        if (i + length > s.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = s[i + k];
            // Only the second byte has a narrowed range. The offset returned is that of the lead
            // byte, even when a later byte is the wrong one.
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

// Returns at least one word, so words[0] exists even for an empty text. Doubled spaces give empty
// words, which the callers look for and refuse.
std::vector<std::string_view> SplitWords(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(' ', start);
        words.push_back(s.substr(start, at == std::string_view::npos ? s.npos : at - start));
        if (at == std::string_view::npos) return words;
        start = at + 1;
    }
}

// Pads to two digits: 7 gives "07", 12 gives "12" and 100 gives "100". The reader compares move
// numbers with this text, so both directions depend on it.
std::string FormatNumber(std::int32_t number) {
    const std::string digits = std::to_string(number);
    return number >= 0 && number < 10 ? "0" + digits : digits;
}

// Every value other than CellWhite is named black, so NoWinner has to be ruled out before the
// call.
const char* SideName(std::uint8_t side) {
    return side == CellWhite ? "white" : "black";
}

// Reads the record line by line: the first line, the start position, then the move lines.
class TRecordReader {
  public:
    // The caller's rules go in first; the names of a rules line are then applied to the same set.
    explicit TRecordReader(const THouseRules& extra) { game_.Rules = extra; }

    // Serves for one text only: the stage, the counters and the game are not reset, and game_ is
    // moved out at the end. On failure `game` is left untouched, on success `error` is.
    bool Read(std::string_view text, TGameRecord& game, TRecordError& error) {
        if (text.size() > MaxRecordBytes) {
            // Clears what an earlier call may have left in the caller's object, since only two of
            // its fields are set here.
            error = {};
            error.What = "more than " + std::to_string(MaxRecordBytes) +
                         " bytes: too large for a game record";
            error.Kind = TRecordErrorKind::TooLarge;
            return false;
        }
        // With the mark still in front, the first line would not equal the header.
        if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            const std::string_view raw = text.substr(0, end);
            // A last line without '\n' empties the text; otherwise the '\n' goes with its line, so
            // "a\n" counts as one line, not two. Each pass removes at least one byte, which ends
            // the loop.
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++line_;
            if (!ReadLine(raw)) break;
        }
        // An empty What means that nothing has failed, so every failure must carry a message. The
        // end is checked only then, or a second error would replace the first.
        if (error_.What.empty()) CheckEnd();
        if (!error_.What.empty()) {
            error = std::move(error_);
            return false;
        }
        game = std::move(game_);
        return true;
    }

  private:
    // The kind of line expected next; the stages are only ever passed in this order.
    enum class TStage { Header, Start, Rules, Moves };

    // Returns false in every case, so that a caller can report and leave in one statement. The
    // token is copied because its characters belong to the caller's text.
    bool Fail(std::int32_t line, TRecordErrorKind kind, std::string_view token, std::string what) {
        error_ = {line, std::move(what), kind, std::string(token)};
        return false;
    }
    bool Fail(TRecordErrorKind kind, std::string_view token, std::string what) {
        return Fail(line_, kind, token, std::move(what));
    }

    bool ReadLine(std::string_view raw) {
        // Both byte checks use the raw line, before trimming and before comments are skipped, so
        // they hold for comment lines too and the columns count bytes from the true start of the
        // line. NUL needs its own test because it is valid UTF-8.
        if (const std::size_t nul = raw.find('\0'); nul != std::string_view::npos)
            return Fail(
                TRecordErrorKind::NulByte, raw.substr(nul, 1),
                "NUL byte at column " + std::to_string(nul + 1) + ": this is not a text file");
        if (const std::size_t bad = FindBadUtf8(raw); bad != std::string_view::npos)
            return Fail(TRecordErrorKind::NotUtf8, raw.substr(bad, 1),
                        "byte " + QuoteToken(raw.substr(bad, 1)) + " at column " +
                            std::to_string(bad + 1) + " is not UTF-8 text");
        const std::string_view line = Trim(raw);
        // Skipped at every stage, even before the header, but already counted in line_.
        if (line.empty() || line.front() == '#') return true;
        switch (stage_) {
            case TStage::Header:
                return ReadHeader(line);
            case TStage::Start:
                return ReadStart(line);
            case TStage::Rules:
                // The rules line is optional, so this stage lasts for one line whichever kind it
                // is. A second rules line therefore reaches ReadMoves and is refused as a
                // malformed move line.
                stage_ = TStage::Moves;
                // The bare word is let through as well, so that ReadRules can report the missing
                // name.
                if (line == kRules || line.starts_with("rules ")) return ReadRules(line);
                // This line is already the first move line: the game is set up, then the same line
                // is read as moves.
                StartGame();
                return ReadMoves(line);
            case TStage::Moves:
                return ReadMoves(line);
        }
        return true;
    }

    bool ReadHeader(std::string_view line) {
        if (line == kHeader) {
            stage_ = TStage::Start;
            return true;
        }
        // The 8 is the length of "pinarki ": for "pinarki 2" the token reported is "2".
        if (line.starts_with("pinarki "))
            return Fail(TRecordErrorKind::BadVersion, line.substr(8),
                        "record version " + QuoteToken(line.substr(8)) +
                            " is not supported, expected 'pinarki 1'");
        return Fail(
            TRecordErrorKind::BadHeader, line,
            "not a game record: the first line is " + QuoteToken(line) + ", expected 'pinarki 1'");
    }

    bool ReadStart(std::string_view line) {
        if (line == kStart)
            return Fail(TRecordErrorKind::StartWithoutPosition, line, "'start' without a position");
        if (!line.starts_with("start "))
            return Fail(
                TRecordErrorKind::StartMissing, line,
                "expected 'start <position>' after the first line, got " + QuoteToken(line));
        // Skips the six characters of "start "; further blanks before the board are trimmed by
        // ParsePosition.
        const TParsedPosition parsed = ParsePosition(line.substr(kStart.size() + 1));
        if (!parsed.Position) {
            // Fail replaces error_ as a whole, so the details of the position error must be added
            // after it.
            Fail(TRecordErrorKind::BadStart, parsed.Token, "bad start position: " + parsed.Error);
            error_.Position = parsed.Kind;
            error_.Rank = parsed.Rank;
            return false;
        }
        game_.Start = *parsed.Position;
        stage_ = TStage::Rules;
        return true;
    }

    // "rules <name> [<name>]": every name must be a house rule this program knows.
    bool ReadRules(std::string_view line) {
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.size() == 1)
            return Fail(TRecordErrorKind::RulesWithoutName, line, "'rules' without a rule name");
        for (std::size_t i = 1; i < words.size(); ++i) {
            if (words[i].empty())
                return Fail(TRecordErrorKind::RulesSpacing, line,
                            "rules line " + QuoteToken(line) +
                                ": its names must be separated by single spaces");
            if (!AddHouseRule(words[i], game_.Rules))
                return Fail(TRecordErrorKind::UnknownRule, words[i],
                            "unknown rule " + QuoteToken(words[i]) + ", expected '" +
                                std::string(HomeRuleName) + "' or '" +
                                std::string(DrawByRepetitionName) + "'");
        }
        StartGame();
        return true;
    }

    // The rules are known: the moves are replayed from the start under them.
    void StartGame() {
        // TPosition::Winner reads the home rule from the position, and the position string does
        // not carry it, so it is set here. Because game_.Start itself is changed, the game handed
        // back has it too.
        game_.Start.SetHomeRule(game_.Rules.HomeRule);
        play_.SetRules(game_.Rules);
        play_.Reset(game_.Start);
    }

    bool ReadMoves(std::string_view line) {
        // Only the last line may stop after white's move.
        if (shortLine_ != 0)
            return Fail(shortLine_, TRecordErrorKind::WhiteAloneNotLast, shortText_,
                        "move " + FormatNumber(number_ - 1) +
                            " holds white's move alone, but more moves follow");

        const std::vector<std::string_view> words = SplitWords(line);
        for (std::string_view w : words)
            if (w.empty())
                return Fail(TRecordErrorKind::MoveLineSpacing, line,
                            "move line " + QuoteToken(line) +
                                ": its parts must be separated by single spaces");
        // Empty words were refused above, so the label has at least one character and size() - 1
        // cannot wrap around.
        const std::string_view label = words[0];
        const std::string_view digits = label.substr(0, label.size() - 1);
        const bool numbered = label.size() >= 2 && label.back() == ':' &&
                              digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (!numbered)
            return Fail(TRecordErrorKind::MalformedMoveLine, line,
                        "malformed move line " + QuoteToken(line) +
                            ", expected '<number>: <white's move> <black's move>'");
        // The numbers are compared as text: "1:" and "001:" are refused where "01:" is due, and a
        // very long number cannot overflow because it is never converted.
        const std::string expected = FormatNumber(number_);
        if (digits != expected)
            return Fail(
                TRecordErrorKind::OutOfOrder, digits,
                "move number " + QuoteToken(digits) + " out of order, expected " + expected);
        if (words.size() == 1)
            return Fail(TRecordErrorKind::NoMove, line,
                        "move line " + QuoteToken(line) + " holds no move");
        if (words.size() > 3)
            return Fail(TRecordErrorKind::ExtraText, words[3],
                        "extra text " + QuoteToken(words[3]) + " after black's move in " +
                            QuoteToken(line));

        // A game that black began: "01: ... <black's move>".
        const bool blackFirst = number_ == 1 && game_.Start.GetTurn() != CellWhite;
        // The index of the first word that is a move: 1 as a rule, 2 after the placeholder. For
        // "01: ... d7-d5" only words[2] is played.
        std::size_t first = 1;
        if (words[1] == "...") {
            if (!blackFirst)
                return number_ == 1
                           ? Fail(TRecordErrorKind::PlaceholderWhiteFirst, words[1],
                                  "'...' in place of white's move, but white moves first from "
                                  "the start position")
                           : Fail(TRecordErrorKind::PlaceholderLater, words[1],
                                  "'...' in place of white's move outside the first line");
            if (words.size() == 2)
                return Fail(TRecordErrorKind::NoMove, line,
                            "move line " + QuoteToken(line) + " holds no move");
            first = 2;
        } else if (blackFirst) {
            return Fail(TRecordErrorKind::PlaceholderMissing, line,
                        "black moves first from the start position: the first line must begin "
                        "'01: ...', got " +
                            QuoteToken(line));
        }

        for (std::size_t i = first; i < words.size(); ++i)
            if (!Play(words[i])) return false;
        // Two words are a label and white's move alone; a line that black began has three,
        // counting the placeholder. More moves may not follow, but that shows only when another
        // move line arrives, so the line is remembered for the message.
        if (words.size() == 2) {
            shortLine_ = line_;
            shortText_ = line;
        }
        ++number_;
        return true;
    }

    bool Play(std::string_view word) {
        const std::optional<TMove> move = ParseMove(word);
        if (!move)
            return Fail(TRecordErrorKind::BadMove, word,
                        "bad move " + QuoteToken(word) + ", expected a move like 'd2-d4'");
        // The outcome is asked before each move, not after the last, so a record may end with the
        // move that wins or draws. It comes before the legality test so that a move after the end
        // is reported as such.
        const TGameOutcome outcome = play_.Outcome();
        if (outcome.Winner != NoWinner)
            return Fail(TRecordErrorKind::MoveAfterWin, word,
                        "move " + QuoteToken(word) + " after " + SideName(outcome.Winner) +
                            " has won the game");
        if (outcome.Drawn())
            return Fail(TRecordErrorKind::MoveAfterDraw, word,
                        "move " + QuoteToken(word) + " after the game was drawn by repetition");
        if (!play_.Play(*move))
            return Fail(TRecordErrorKind::IllegalMove, word,
                        "illegal move " + QuoteToken(word) + " for " +
                            SideName(play_.Position().GetTurn()));
        game_.Moves.push_back(*move);
        return true;
    }

    // The text has ended: the first two lines must have been there.
    void CheckEnd() {
        // The error is placed on the line after the last one read, where the absent line would
        // stand. line_ is 0 only when there was no text at all. A record that stops after its
        // start line is complete with no moves, but StartGame must still run to give the start
        // position its home rule.
        if (stage_ == TStage::Header)
            Fail(line_ + 1, line_ == 0 ? TRecordErrorKind::Empty : TRecordErrorKind::NoHeader, {},
                 line_ == 0 ? "empty record, expected 'pinarki 1'"
                            : "no game record here: the text holds no 'pinarki 1' line");
        else if (stage_ == TStage::Start)
            Fail(line_ + 1, TRecordErrorKind::EndsBeforeStart, {},
                 "the record ends before its 'start <position>' line");
        else if (stage_ == TStage::Rules)
            StartGame();
    }

    TStage stage_ = TStage::Header;
    std::int32_t line_ = 0;       // the line being read, counted from 1
    std::int32_t number_ = 1;     // the number the next move line must carry
    std::int32_t shortLine_ = 0;  // the line that held white's move alone, if any
    std::string shortText_;       // and its text
    TGameRecord game_;
    TGame play_;  // the game of the moves read so far
    TRecordError error_;
};

}  // namespace

// Without white's move "..." takes its place; without black's the line simply ends, giving "03:
// d2-d4".
std::string FormatHistoryLine(std::int32_t number, std::optional<TMove> white,
                              std::optional<TMove> black) {
    std::string line = FormatNumber(number) + ": " + (white ? FormatMove(*white) : "...");
    if (black) line += " " + FormatMove(*black);
    return line;
}

std::size_t CountHistoryLines(std::size_t halfMoves, bool blackFirst) {
    // Needed for a game that black begins: the formula below would give (0 + 1 + 1) / 2 = 1, a
    // line without a move.
    if (halfMoves == 0) return 0;
    // Rounds up to whole lines: three half-moves need (3 + 0 + 1) / 2 = 2 lines, and four begun by
    // black need (4 + 1 + 1) / 2 = 3.
    return (halfMoves + (blackFirst ? 1 : 0) + 1) / 2;
}

std::string FormatHistoryLineOf(std::span<const TMove> moves, bool blackFirst, std::size_t index) {
    // A game that black began counts its half-moves as if white had made one before.
    const std::size_t whiteAt = 2 * index;
    const std::size_t shift = blackFirst ? 1 : 0;
    std::optional<TMove> white, black;
    // The offsets are unsigned, so whiteAt is compared with shift before the subtraction. When
    // black began, index 0 has no white move and takes moves[0] for black; index 1 takes moves[1]
    // and moves[2].
    if (whiteAt >= shift && whiteAt - shift < moves.size()) white = moves[whiteAt - shift];
    if (whiteAt + 1 - shift < moves.size()) black = moves[whiteAt + 1 - shift];
    return FormatHistoryLine(std::int32_t(index + 1), white, black);
}

std::string FormatRecord(const TGameRecord& game) {
    std::string out = std::string(kHeader) + "\nstart " + FormatPosition(game.Start) + "\n";
    // Left out when no rule is in force, because the reader refuses a rules line without a name.
    if (game.Rules.Any()) out += std::string(kRules) + " " + FormatHouseRules(game.Rules) + "\n";
    const bool blackFirst = game.Start.GetTurn() != CellWhite;
    for (std::size_t i = 0; i < CountHistoryLines(game.Moves.size(), blackFirst); ++i)
        out += FormatHistoryLineOf(game.Moves, blackFirst, i) + "\n";
    return out;
}

bool ParseRecord(std::string_view text, TGameRecord& game, TRecordError& error,
                 const THouseRules& extra) {
    return TRecordReader(extra).Read(text, game, error);
}

TPosition ReplayRecord(const TGameRecord& game) {
    TGame played(game.Start, game.Rules);
    // The result of Play is not looked at, so the moves must already be legal under game.Rules, as
    // they are after ParseRecord.
    for (const TMove m : game.Moves) played.Play(m);
    return played.Position();
}

}  // namespace pinarki
