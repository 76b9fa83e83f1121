/*
 * Turns the error kinds for positions, records and refusals into Russian sentences built from the
 * constants in russian.h. RecordProblemText wraps the reason from RecordGist in a message naming
 * the file, and both RecordGist and RefusalText go through PositionProblemText when a position is
 * at fault. Arg fills the numbered markers, so nested calls complete a text from the inside out.
 */
#include "problems.h"

#include "russian.h"

namespace pinarki {

// Replaces one occurrence per call: "%1 из %2" with "3" gives "3 из %2", and a second call with
// "10" gives "3 из 10".
std::string Arg(std::string_view text, std::string_view value) {
    // The lowest marker present, as QString::arg picks it.
    for (char digit = '1'; digit <= '9'; ++digit) {
        // find reads the marker as a C string, so the closing zero must be there to end it.
        const char marker[] = {'%', digit, '\0'};
        const std::size_t at = text.find(marker);
        if (at == std::string_view::npos) continue;
        std::string result(text.substr(0, at));
        result += value;
        // Skips both characters of the marker; if they end the text, substr gives an empty view
        // and does not throw.
        result += text.substr(at + 2);
        return result;
    }
    // Without a marker the text comes back unchanged and the value is dropped.
    return std::string(text);
}

// A move after the draw is told as a wrong move line.
std::string RecordGist(const TRecordError& error) {
    using namespace russian;
    switch (error.Kind) {
        case TRecordErrorKind::TooLarge:
            return std::string(RecordTooLarge);
        case TRecordErrorKind::NulByte:
        case TRecordErrorKind::NotUtf8:
            return std::string(NotText);
        case TRecordErrorKind::Empty:
            return std::string(EmptyFile);
        case TRecordErrorKind::BadVersion:
            return std::string(RecordVersion);
        case TRecordErrorKind::BadHeader:
        case TRecordErrorKind::NoHeader:
            return std::string(NotARecord);
        case TRecordErrorKind::BadStart:
            // The constant ends in a colon and a space, so the position's reason is appended
            // directly, not through Arg.
            return std::string(BadStart) + PositionProblemText(error.Position, error.Rank);
        case TRecordErrorKind::StartWithoutPosition:
        case TRecordErrorKind::StartMissing:
        case TRecordErrorKind::EndsBeforeStart:
            return std::string(NoStart);
        case TRecordErrorKind::MoveAfterWin:
            return std::string(MoveAfterTheEnd);
        case TRecordErrorKind::IllegalMove:
            return std::string(RecordIllegalMove);
        case TRecordErrorKind::BadMove:
            return std::string(BadMove);
        case TRecordErrorKind::OutOfOrder:
            return std::string(MoveNumberOutOfOrder);
        case TRecordErrorKind::PlaceholderWhiteFirst:
        case TRecordErrorKind::PlaceholderMissing:
        case TRecordErrorKind::PlaceholderLater:
            return std::string(FirstSideWrong);
        case TRecordErrorKind::WhiteAloneNotLast:
            return std::string(MovesAfterShortLine);
        case TRecordErrorKind::UnknownRule:
            return Arg(UnknownRule, error.Token);
        case TRecordErrorKind::RulesWithoutName:
        case TRecordErrorKind::RulesSpacing:
            return std::string(BadRulesLine);
        case TRecordErrorKind::None:
        case TRecordErrorKind::MoveLineSpacing:
        case TRecordErrorKind::MalformedMoveLine:
        case TRecordErrorKind::NoMove:
        case TRecordErrorKind::ExtraText:
        case TRecordErrorKind::MoveAfterDraw:
            break;
    }
    // Shared by the kinds that break out above, None included. As the switch has no default label,
    // a compiler can warn about a kind left out of it.
    return std::string(BadMoveLine);
}

// The rank appears only in the RankLength and BadCharacter texts; for the other kinds it is
// ignored.
std::string PositionProblemText(TPositionErrorKind kind, std::int32_t rank) {
    using namespace russian;
    switch (kind) {
        case TPositionErrorKind::Empty:
            return std::string(EmptyText);
        case TPositionErrorKind::FieldSpacing:
            return std::string(FieldSpacing);
        case TPositionErrorKind::FieldCount:
            return std::string(FieldCount);
        case TPositionErrorKind::ExtraField:
            return std::string(ExtraField);
        case TPositionErrorKind::RankCount:
            return std::string(RankCount);
        case TPositionErrorKind::RankLength:
            return Arg(RankLength, std::to_string(rank));
        case TPositionErrorKind::BadCharacter:
            return Arg(BadCharacter, std::to_string(rank));
        case TPositionErrorKind::BadSide:
            return std::string(BadSide);
        case TPositionErrorKind::BadLayout:
            return std::string(BadLayout);
        case TPositionErrorKind::None:
            break;
    }
    return std::string(BadPosition);
}

std::string RefusalText(const TRefusal& refusal) {
    using namespace russian;
    switch (refusal.Kind) {
        case TRefusalKind::BadPosition:
            return Arg(NoPositionInClipboard, PositionProblemText(refusal.Position, refusal.Rank));
        case TRefusalKind::AlreadyOver:
            return std::string(GameAlreadyOver);
        case TRefusalKind::NoMoveToPlay:
            return std::string(NoMoveToPlay);
        case TRefusalKind::None:
            break;
    }
    return {};
}

std::string RecordProblemText(std::string_view file, const TRecordError& error) {
    using namespace russian;
    // Zero or a negative number means there is no line to name, so the text with two markers is
    // used.
    if (error.Line <= 0) return Arg(Arg(ReadFailed, file), RecordGist(error));
    // The file goes to %1, the line to %2, the reason to %3. Each inner string lives until the
    // whole expression ends, so the views of it stay valid.
    return Arg(Arg(Arg(ReadFailedAtLine, file), std::to_string(error.Line)), RecordGist(error));
}

}  // namespace pinarki
