/*
 * Keeps the player's choices in one QSettings store, a getter and a setter sharing each key. No
 * copy is held here, so a getter sees what the setter last stored; QSettings writes it to disk on
 * its own a little later.
 */
#include "settings.h"

#include "computerthinker.h"

namespace pinarki {

const QString TSettings::AutoReplyKey = QStringLiteral("play/computerAnswers");
const QString TSettings::ThinkingSecondsKey = QStringLiteral("play/thinkingSeconds");
const QString TSettings::HomeRuleKey = QStringLiteral("rules/homeRule");
const QString TSettings::DrawByRepetitionKey = QStringLiteral("rules/drawByRepetition");
const QString TSettings::ShowMovesKey = QStringLiteral("board/showMoves");
const QString TSettings::ShowLastMoveKey = QStringLiteral("board/showLastMove");
const QString TSettings::StrongPlayKey = QStringLiteral("play/strongPlayer");

// Both names are given here, so the store does not depend on the names set in QCoreApplication.
TSettings::TSettings()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("pinarki"),
                QStringLiteral("pinarki")) {}

bool TSettings::AutoReply() const {
    // The default counts only while the key is absent. A value read back as text is false when it
    // is empty, "0" or "false", and true otherwise.
    return settings_.value(AutoReplyKey, false).toBool();
}
void TSettings::SetAutoReply(bool on) {
    settings_.setValue(AutoReplyKey, on);
}

std::int32_t TSettings::ThinkingSeconds() const {
    // Text that is no number gives 0, not DefaultSeconds, so the caller must be ready for it.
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
    // Turning it off stores false rather than removing the key, so a changed default would not
    // reach players who have set it once.
    settings_.setValue(StrongPlayKey, on);
}

}  // namespace pinarki
