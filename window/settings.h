// The player's settings: the menu's checkable items and the thinking time, kept between runs in
// the platform's own place for the organisation and application "pinarki". Each key and its
// default stand here once; nothing else of the window is remembered.
#pragma once

#include <QSettings>
#include <QString>
#include <cstdint>

namespace pinarki {

class TSettings {
  public:
    TSettings();

    // The keys as they stand in the settings file (older files read the same).
    static const QString AutoReplyKey;
    static const QString ThinkingSecondsKey;
    static const QString HomeRuleKey;
    static const QString DrawByRepetitionKey;
    static const QString ShowMovesKey;
    static const QString ShowLastMoveKey;
    static const QString StrongPlayKey;

    // The computer answers the player by itself; off by default.
    bool AutoReply() const;
    void SetAutoReply(bool on);
    // The thinking time of "Auto", in seconds, as stored: the window checks it against its
    // choices. TComputerThinker::DefaultSeconds by default.
    std::int32_t ThinkingSeconds() const;
    void SetThinkingSeconds(std::int32_t seconds);
    // The house rules; both off by default.
    bool HomeRule() const;
    void SetHomeRule(bool on);
    bool DrawByRepetition() const;
    void SetDrawByRepetition(bool on);
    // The board's marks; both off by default.
    bool ShowMoves() const;
    void SetShowMoves(bool on);
    bool ShowLastMove() const;
    void SetShowLastMove(bool on);
    // The computer plays as the strong player; off by default.
    bool StrongPlay() const;
    void SetStrongPlay(bool on);

  private:
    QSettings settings_;
};

}  // namespace pinarki
