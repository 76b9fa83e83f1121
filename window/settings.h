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
    static const QString LevelKey;
    static const QString AnimationKey;
    static const QString ScaleKey;
    static const QString PickAnotherKey;
    static const QString NoteShownKey;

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

    // The named level last chosen, as its place in the list of levels; -1 (the default) for
    // none: the controls were set by hand.
    std::int32_t Level() const;
    void SetLevel(std::int32_t level);
    // Forgets one key: its default holds again.
    void Remove(const QString& key) { settings_.remove(key); }
    // Moves are animated along their path; off by default.
    bool Animation() const;
    void SetAnimation(bool on);
    // The window's scale in percent, as stored: the window checks it against its choices.
    // TWindowScale::Designed (100) by default.
    std::int32_t Scale() const;
    void SetScale(std::int32_t percent);
    // A click on another piece of the side to move picks it while one is picked; off by
    // default.
    bool PickAnother() const;
    void SetPickAnother(bool on);
    // The note on the menu and the rules has been shown once.
    bool NoteShown() const;
    void SetNoteShown(bool shown);

  private:
    QSettings settings_;
};

}  // namespace pinarki
