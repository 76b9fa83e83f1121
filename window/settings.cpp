/*
 * Maps each of the player's settings to one value in a QSettings store. A getter asks the store on
 * every call and supplies the default for a missing key; its setter writes under the same key, so
 * a later get sees the new value even before QSettings has written it to disk. Numbers pass
 * through unchecked both ways.
 */
#include "settings.h"

#include "computerthinker.h"
#include "windowscale.h"

namespace pinarki {

// The part before the slash is the group: in an INI file this key is the line
// "computerAnswers=..." under "[play]". Changing a key's text orphans the values already stored.
const QString TSettings::AutoReplyKey = QStringLiteral("play/computerAnswers");
const QString TSettings::ThinkingSecondsKey = QStringLiteral("play/thinkingSeconds");
const QString TSettings::HomeRuleKey = QStringLiteral("rules/homeRule");
const QString TSettings::DrawByRepetitionKey = QStringLiteral("rules/drawByRepetition");
const QString TSettings::ShowMovesKey = QStringLiteral("board/showMoves");
const QString TSettings::ShowLastMoveKey = QStringLiteral("board/showLastMove");
const QString TSettings::StrongPlayKey = QStringLiteral("play/strongPlayer");
const QString TSettings::LevelKey = QStringLiteral("play/level");
const QString TSettings::AnimationKey = QStringLiteral("board/animation");
const QString TSettings::ScaleKey = QStringLiteral("window/scale");
const QString TSettings::PickAnotherKey = QStringLiteral("board/pickAnother");
const QString TSettings::NoteShownKey = QStringLiteral("window/noteShown");

// QSettings::setPath does not move an object that already exists, so TSettingsGuard::Check has to
// run before this constructor.
TSettings::TSettings()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("pinarki"),
                QStringLiteral("pinarki")) {}

bool TSettings::AutoReply() const {
    // An INI file gives back text: toBool takes "false", "0" and an empty text as false, anything
    // else as true.
    return settings_.value(AutoReplyKey, false).toBool();
}
void TSettings::SetAutoReply(bool on) {
    settings_.setValue(AutoReplyKey, on);
}

std::int32_t TSettings::ThinkingSeconds() const {
    // The default stands in for a missing key only; text that is no number, such as "abc", reads
    // as 0.
    return settings_.value(ThinkingSecondsKey, TComputerThinker::DefaultSeconds).toInt();
}
void TSettings::SetThinkingSeconds(std::int32_t seconds) {
    settings_.setValue(ThinkingSecondsKey, seconds);
}

bool TSettings::HomeRule() const {
    return settings_.value(HomeRuleKey, false).toBool();
}
void TSettings::SetHomeRule(bool on) {
    settings_.setValue(HomeRuleKey, on);
}

bool TSettings::DrawByRepetition() const {
    return settings_.value(DrawByRepetitionKey, false).toBool();
}
void TSettings::SetDrawByRepetition(bool on) {
    settings_.setValue(DrawByRepetitionKey, on);
}

bool TSettings::ShowMoves() const {
    return settings_.value(ShowMovesKey, false).toBool();
}
void TSettings::SetShowMoves(bool on) {
    settings_.setValue(ShowMovesKey, on);
}

bool TSettings::ShowLastMove() const {
    return settings_.value(ShowLastMoveKey, false).toBool();
}
void TSettings::SetShowLastMove(bool on) {
    settings_.setValue(ShowLastMoveKey, on);
}

bool TSettings::StrongPlay() const {
    return settings_.value(StrongPlayKey, false).toBool();
}
void TSettings::SetStrongPlay(bool on) {
    settings_.setValue(StrongPlayKey, on);
}

std::int32_t TSettings::Level() const {
    return settings_.value(LevelKey, -1).toInt();
}
void TSettings::SetLevel(std::int32_t level) {
    // A -1 is stored like any other value, and reads back the same as a missing key.
    settings_.setValue(LevelKey, level);
}

bool TSettings::Animation() const {
    return settings_.value(AnimationKey, false).toBool();
}
void TSettings::SetAnimation(bool on) {
    settings_.setValue(AnimationKey, on);
}

std::int32_t TSettings::Scale() const {
    return settings_.value(ScaleKey, TWindowScale::Designed).toInt();
}
void TSettings::SetScale(std::int32_t percent) {
    settings_.setValue(ScaleKey, percent);
}

bool TSettings::PickAnother() const {
    return settings_.value(PickAnotherKey, false).toBool();
}
void TSettings::SetPickAnother(bool on) {
    settings_.setValue(PickAnotherKey, on);
}

bool TSettings::NoteShown() const {
    return settings_.value(NoteShownKey, false).toBool();
}
void TSettings::SetNoteShown(bool shown) {
    // Once stored, the value outranks the default until Remove(NoteShownKey) makes it read false
    // again.
    settings_.setValue(NoteShownKey, shown);
}

}  // namespace pinarki
