// The Russian texts the engine's interface hands to the page: the reasons a game record or a
// position is refused, worded exactly as the desktop window words them. A text with %1, %2, ...
// is completed by Arg in the order its comment gives.
#pragma once

#include <string>
#include <string_view>

namespace pinarki::webtexts {

inline constexpr std::string_view NoPositionInClipboard = "В буфере обмена нет позиции.\n(%1)";
inline constexpr std::string_view GameAlreadyOver = "В этой позиции игра уже окончена.";
inline constexpr std::string_view NoMoveToPlay =
    "В этой позиции у стороны, чей ход, нет ни одного хода.";

// %1: the file, %2: why.
inline constexpr std::string_view ReadFailed = "Не удалось прочитать игру из файла «%1»: %2.";
// %1: the file, %2: the line, %3: what is wrong there.
inline constexpr std::string_view ReadFailedAtLine =
    "Не удалось прочитать игру из файла «%1».\nСтрока %2: %3.";

inline constexpr std::string_view RecordTooLarge = "файл слишком велик для записи игры";
inline constexpr std::string_view NotText = "это не текстовый файл";
inline constexpr std::string_view EmptyFile = "файл пуст";
inline constexpr std::string_view RecordVersion = "эта версия записи не поддерживается";
inline constexpr std::string_view NotARecord = "это не запись игры";
inline constexpr std::string_view BadStart = "начальная позиция записана неверно: ";
inline constexpr std::string_view NoStart = "нет начальной позиции или она записана неверно";
inline constexpr std::string_view MoveAfterTheEnd = "ход после окончания игры";
inline constexpr std::string_view RecordIllegalMove = "невозможный ход";
inline constexpr std::string_view BadMove = "ход записан неверно";
inline constexpr std::string_view MoveNumberOutOfOrder = "номер хода не по порядку";
inline constexpr std::string_view FirstSideWrong = "неверно указано, чей ход первый";
inline constexpr std::string_view MovesAfterShortLine = "после неполной строки идут еще ходы";
inline constexpr std::string_view BadMoveLine = "строка ходов записана неверно";

inline constexpr std::string_view EmptyText = "текст пуст";
inline constexpr std::string_view FieldSpacing = "части позиции разделяются одним пробелом";
inline constexpr std::string_view FieldCount =
    "нужны три части через пробел: доска, чей ход и расстановка";
inline constexpr std::string_view ExtraField = "после расстановки есть лишний текст";
inline constexpr std::string_view RankCount = "на доске должно быть 8 горизонталей через «/»";
// %1: the rank.
inline constexpr std::string_view RankLength = "в горизонтали %1 должно быть 8 знаков";
// %1: the rank.
inline constexpr std::string_view BadCharacter =
    "в горизонтали %1 недопустимый знак (можно w, b или точку)";
inline constexpr std::string_view BadSide = "чей ход, задается буквой w или b";
inline constexpr std::string_view BadLayout = "расстановка задается словом rect или tri";
inline constexpr std::string_view BadPosition = "позиция записана неверно";

// `text` with its lowest-numbered %n replaced by `value`, as QString::arg does.
std::string Arg(std::string_view text, std::string_view value);

}  // namespace pinarki::webtexts
