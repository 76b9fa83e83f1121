// The window's words as QStrings: every Russian text it shows, from the program's one table
// (texts/russian.h), each named as there, for the window and its tests.
#pragma once

#include <QString>

#include "russian.h"

namespace pinarki::texts {

inline QString FromTable(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline const QString Title = FromTable(russian::Title);
inline const QString WhiteToMove = FromTable(russian::WhiteToMove);
inline const QString BlackToMove = FromTable(russian::BlackToMove);
inline const QString Review = FromTable(russian::Review);
inline const QString ReviewFinished = FromTable(russian::ReviewFinished);
inline const QString HomeRule = FromTable(russian::HomeRule);
inline const QString DrawByRepetition = FromTable(russian::DrawByRepetition);
inline const QString Attention = FromTable(russian::Attention);
inline const QString Warning = FromTable(russian::Warning);
inline const QString AnnounceWinner = FromTable(russian::AnnounceWinner);
inline const QString Yes = FromTable(russian::Yes);
inline const QString No = FromTable(russian::No);
inline const QString IllegalMove = FromTable(russian::IllegalMove);
inline const QString WhiteWon = FromTable(russian::WhiteWon);
inline const QString BlackWon = FromTable(russian::BlackWon);
inline const QString Drawn = FromTable(russian::Drawn);
inline const QString AbandonGame = FromTable(russian::AbandonGame);
inline const QString NoInterruptedGame = FromTable(russian::NoInterruptedGame);
inline const QString FirstNote = FromTable(russian::FirstNote);
inline const QString NoFinishedGame = FromTable(russian::NoFinishedGame);
inline const QString OfferKeptGame = FromTable(russian::OfferKeptGame);
inline const QString KeptGameMoved = FromTable(russian::KeptGameMoved);
inline const QString KeptGameNotMoved = FromTable(russian::KeptGameNotMoved);
inline const QString KeptPlaceUnusable = FromTable(russian::KeptPlaceUnusable);
inline const QString DanglingLink = FromTable(russian::DanglingLink);
inline const QString ReplaceFile = FromTable(russian::ReplaceFile);
inline const QString NoMoveToPlay = FromTable(russian::NoMoveToPlay);
inline const QString NoPositionInClipboard = FromTable(russian::NoPositionInClipboard);
inline const QString GameAlreadyOver = FromTable(russian::GameAlreadyOver);
inline const QString NewRectangles = FromTable(russian::NewRectangles);
inline const QString NewTriangles = FromTable(russian::NewTriangles);
inline const QString TakeBack = FromTable(russian::TakeBack);
inline const QString Replay = FromTable(russian::Replay);
inline const QString Hint = FromTable(russian::Hint);
inline const QString MoveNow = FromTable(russian::MoveNow);
inline const QString ThinkingTime = FromTable(russian::ThinkingTime);
inline const QString Seconds = FromTable(russian::Seconds);
inline const QString Level = FromTable(russian::Level);
inline const QString AutoReply = FromTable(russian::AutoReply);
inline const QString StrongPlay = FromTable(russian::StrongPlay);
inline const QString ShowMoves = FromTable(russian::ShowMoves);
inline const QString ShowLastMove = FromTable(russian::ShowLastMove);
inline const QString Animation = FromTable(russian::Animation);
inline const QString PickAnother = FromTable(russian::PickAnother);
inline const QString Scale = FromTable(russian::Scale);
inline const QString Percent = FromTable(russian::Percent);
inline const QString SaveGameItem = FromTable(russian::SaveGameItem);
inline const QString OpenGameItem = FromTable(russian::OpenGameItem);
inline const QString ResumeGame = FromTable(russian::ResumeGame);
inline const QString LastGame = FromTable(russian::LastGame);
inline const QString ReviewBack = FromTable(russian::ReviewBack);
inline const QString ReviewForward = FromTable(russian::ReviewForward);
inline const QString ReviewStart = FromTable(russian::ReviewStart);
inline const QString ReviewEnd = FromTable(russian::ReviewEnd);
inline const QString CopyPosition = FromTable(russian::CopyPosition);
inline const QString PastePosition = FromTable(russian::PastePosition);
inline const QString Rules = FromTable(russian::Rules);
inline const QString Quit = FromTable(russian::Quit);
inline const QString SaveGame = FromTable(russian::SaveGame);
inline const QString OpenGame = FromTable(russian::OpenGame);
inline const QString RecordFilter = FromTable(russian::RecordFilter);
inline const QString ReadFailed = FromTable(russian::ReadFailed);
inline const QString ReadFailedAtLine = FromTable(russian::ReadFailedAtLine);
inline const QString WriteFailed = FromTable(russian::WriteFailed);
inline const QString FinishedGameFailed = FromTable(russian::FinishedGameFailed);
inline const QString NoFreeFileName = FromTable(russian::NoFreeFileName);
inline const QString NoSuchFile = FromTable(russian::NoSuchFile);
inline const QString NotAFile = FromTable(russian::NotAFile);
inline const QString NoSuchFolder = FromTable(russian::NoSuchFolder);
inline const QString NotAFolder = FromTable(russian::NotAFolder);
inline const QString IsAFolder = FromTable(russian::IsAFolder);
inline const QString NoRightToWriteFile = FromTable(russian::NoRightToWriteFile);
inline const QString NoRightToWriteFolder = FromTable(russian::NoRightToWriteFolder);
inline const QString FolderNotMade = FromTable(russian::FolderNotMade);
inline const QString DiskFull = FromTable(russian::DiskFull);
inline const QString NotOpenForWriting = FromTable(russian::NotOpenForWriting);
inline const QString WriteError = FromTable(russian::WriteError);
inline const QString NoRightToRead = FromTable(russian::NoRightToRead);
inline const QString NotOpening = FromTable(russian::NotOpening);
inline const QString ReadError = FromTable(russian::ReadError);
inline const QString SettingsSetAside = FromTable(russian::SettingsSetAside);
inline const QString SettingsLeftAlone = FromTable(russian::SettingsLeftAlone);
inline const QString SettingsPlaceUnusable = FromTable(russian::SettingsPlaceUnusable);
inline const QString SettingsNotWritable = FromTable(russian::SettingsNotWritable);
inline const QString NotOwnSettings = FromTable(russian::NotOwnSettings);
inline const QString SettingsTooLarge = FromTable(russian::SettingsTooLarge);
inline const QString RecordTooLarge = FromTable(russian::RecordTooLarge);
inline const QString NotText = FromTable(russian::NotText);
inline const QString EmptyFile = FromTable(russian::EmptyFile);
inline const QString RecordVersion = FromTable(russian::RecordVersion);
inline const QString NotARecord = FromTable(russian::NotARecord);
inline const QString BadStart = FromTable(russian::BadStart);
inline const QString NoStart = FromTable(russian::NoStart);
inline const QString MoveAfterTheEnd = FromTable(russian::MoveAfterTheEnd);
inline const QString RecordIllegalMove = FromTable(russian::RecordIllegalMove);
inline const QString BadMove = FromTable(russian::BadMove);
inline const QString MoveNumberOutOfOrder = FromTable(russian::MoveNumberOutOfOrder);
inline const QString FirstSideWrong = FromTable(russian::FirstSideWrong);
inline const QString MovesAfterShortLine = FromTable(russian::MovesAfterShortLine);
inline const QString BadMoveLine = FromTable(russian::BadMoveLine);
inline const QString UnknownRule = FromTable(russian::UnknownRule);
inline const QString BadRulesLine = FromTable(russian::BadRulesLine);
inline const QString AtLine = FromTable(russian::AtLine);
inline const QString EmptyText = FromTable(russian::EmptyText);
inline const QString FieldSpacing = FromTable(russian::FieldSpacing);
inline const QString FieldCount = FromTable(russian::FieldCount);
inline const QString ExtraField = FromTable(russian::ExtraField);
inline const QString RankCount = FromTable(russian::RankCount);
inline const QString RankLength = FromTable(russian::RankLength);
inline const QString BadCharacter = FromTable(russian::BadCharacter);
inline const QString BadSide = FromTable(russian::BadSide);
inline const QString BadLayout = FromTable(russian::BadLayout);
inline const QString BadPosition = FromTable(russian::BadPosition);
inline const QString Close = FromTable(russian::Close);
inline const QString RulesHtml = FromTable(russian::RulesHtml);

// The form's tips (the form is laid out in mframe.ui, its words are set from here).
inline const QString ComputerMoveTip = FromTable(russian::ComputerMoveTip);
inline const QString StopTip = FromTable(russian::StopTip);
inline const QString DepthTip = FromTable(russian::DepthTip);
inline const QString RotateTip = FromTable(russian::RotateTip);
inline const QString NewGameTip = FromTable(russian::NewGameTip);
inline const QString ProgressTip = FromTable(russian::ProgressTip);

}  // namespace pinarki::texts
