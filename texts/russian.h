// Every Russian text of the program, each written once: the window's captions, labels, menu
// items, message boxes, the reasons they give and the rules window, and the page's. UTF-8, no Qt:
// the window makes QStrings of them (window/texts.h), the page's engine hands them on as they are
// and the page's build writes them into its TypeScript. A text with %1, %2, ... is completed in
// the order its comment gives (QString::arg in the window, Arg here). The form's own captions
// and tips stay in mframe.ui, where the form is laid out.
#pragma once

#include <string_view>

namespace pinarki::russian {

// --- The main window
inline constexpr std::string_view Title = "Пинарки.";
inline constexpr std::string_view WhiteToMove = "Ход белых";
inline constexpr std::string_view BlackToMove = "Ход черных";
// The label while the board shows an earlier position. %1: the half-moves shown, %2: played.
inline constexpr std::string_view Review = "Просмотр: %1 из %2 (End — к игре)";
inline constexpr std::string_view ReviewFinished = "Партия окончена: просмотр";
// The house rules, as the menu items and the title name them.
inline constexpr std::string_view HomeRule = "Правило дома";
inline constexpr std::string_view DrawByRepetition = "Ничья при повторении";

// --- Message boxes: captions, buttons and the game's own announcements
inline constexpr std::string_view Attention = "Внимание!!!";
inline constexpr std::string_view Warning = "Предупреждение";
inline constexpr std::string_view AnnounceWinner = "Обьявляем победителя";
inline constexpr std::string_view Yes = "Да";
inline constexpr std::string_view No = "Нет";
inline constexpr std::string_view IllegalMove = "Невозможный ход";
inline constexpr std::string_view WhiteWon = "Белые победили!!!";
inline constexpr std::string_view BlackWon = "Черные победили!!!";
inline constexpr std::string_view Drawn = "Ничья!!!";
inline constexpr std::string_view AbandonGame = "Вы уверены, что хотите прервать игру?";
inline constexpr std::string_view NoInterruptedGame = "Прерванной игры нет.";
// Shown once, on the first start.
inline constexpr std::string_view FirstNote =
    "Правая кнопка мыши на доске или на списке ходов открывает меню.\n"
    "F1 — правила игры.";
inline constexpr std::string_view NoFinishedGame = "Оконченных партий ещё нет.";
// Asked at start-up when the last game was left unfinished; "Нет" keeps it in the games folder.
inline constexpr std::string_view OfferKeptGame =
    "Прошлая игра не окончена. Продолжить её?\n"
    "(Если нет, она останется в папке сыгранных игр.)";
// At start-up, when the kept game cannot be read. %1: why, %2: where the file is now.
inline constexpr std::string_view KeptGameMoved =
    "Прошлая игра не может быть продолжена: %1.\n"
    "Она перенесена в папку сыгранных игр как «%2».";
// %1: why it cannot be read, %2: why it could not be moved (a sentence of its own).
inline constexpr std::string_view KeptGameNotMoved =
    "Прошлая игра не может быть продолжена: %1.\n"
    "Файл оставлен на месте. %2";
// Something else than a file stands where the game in progress is kept. %1: the place, %2: why.
inline constexpr std::string_view KeptPlaceUnusable =
    "Игру нельзя сохранять в «%1»: %2.\n"
    "Игра идет как обычно, но после выхода из программы ее нельзя будет продолжить.";
inline constexpr std::string_view DanglingLink = "это ссылка на несуществующий файл";
// %1: the file.
inline constexpr std::string_view ReplaceFile = "Файл «%1» уже существует.\nЗаменить его?";
inline constexpr std::string_view NoMoveToPlay =
    "В этой позиции у стороны, чей ход, нет ни одного хода.";
// %1: why the text is no position.
inline constexpr std::string_view NoPositionInClipboard = "В буфере обмена нет позиции.\n(%1)";
inline constexpr std::string_view GameAlreadyOver = "В этой позиции игра уже окончена.";

// --- The menu
inline constexpr std::string_view NewRectangles = "Новая игра: прямоугольники";
inline constexpr std::string_view NewTriangles = "Новая игра: треугольники";
inline constexpr std::string_view TakeBack = "Взять ход назад";
inline constexpr std::string_view Replay = "Вернуть ход";
inline constexpr std::string_view Hint = "Подсказка";
inline constexpr std::string_view MoveNow = "Ходи сейчас";
inline constexpr std::string_view ThinkingTime = "Время на ход";
// %1: the number of seconds.
inline constexpr std::string_view Seconds = "%1 с";
// The named levels' submenu.
inline constexpr std::string_view Level = "Уровень";
inline constexpr std::string_view AutoReply = "Компьютер отвечает сам";
// The computer's moves, its automatic answer and the hint come from the strong player.
inline constexpr std::string_view StrongPlay = "Сильная игра";
inline constexpr std::string_view ShowMoves = "Показывать ходы";
inline constexpr std::string_view ShowLastMove = "Показывать последний ход";
// The piece moves along its path, square by square.
inline constexpr std::string_view Animation = "Анимация ходов";
// With a piece picked, a click on another piece of the same side picks that one instead.
inline constexpr std::string_view PickAnother = "Выбор другой фишки щелчком";
// The window's size: a submenu of percentages. %1: the percentage.
inline constexpr std::string_view Scale = "Масштаб";
inline constexpr std::string_view Percent = "%1%";
inline constexpr std::string_view SaveGameItem = "Сохранить игру...";
inline constexpr std::string_view OpenGameItem = "Открыть игру...";
inline constexpr std::string_view ResumeGame = "Продолжить прерванную игру";
inline constexpr std::string_view LastGame = "Последняя партия";
inline constexpr std::string_view ReviewBack = "Просмотр: ход назад";
inline constexpr std::string_view ReviewForward = "Просмотр: ход вперёд";
inline constexpr std::string_view ReviewStart = "Просмотр: начало партии";
inline constexpr std::string_view ReviewEnd = "Вернуться к игре";
inline constexpr std::string_view CopyPosition = "Копировать позицию";
inline constexpr std::string_view PastePosition = "Вставить позицию";
// The menu item and the rules window's title.
inline constexpr std::string_view Rules = "Правила игры";
inline constexpr std::string_view Quit = "Выход";

// --- The file dialogs
inline constexpr std::string_view SaveGame = "Сохранить игру";
inline constexpr std::string_view OpenGame = "Открыть игру";
inline constexpr std::string_view RecordFilter = "Записи игры (*.pinarki);;Все файлы (*)";

// --- Files that could not be read or written
// %1: the file, %2: why.
inline constexpr std::string_view ReadFailed = "Не удалось прочитать игру из файла «%1»: %2.";
// %1: the file, %2: the line, %3: what is wrong there.
inline constexpr std::string_view ReadFailedAtLine =
    "Не удалось прочитать игру из файла «%1».\nСтрока %2: %3.";
// %1: the file, %2: why.
inline constexpr std::string_view WriteFailed = "Не удалось записать игру в файл «%1»: %2.";
// %1: the folder, %2: why.
inline constexpr std::string_view FinishedGameFailed =
    "Не удалось сохранить оконченную игру в папку «%1»: %2.";
inline constexpr std::string_view NoFreeFileName = "не нашлось свободного имени файла";
inline constexpr std::string_view NoSuchFile = "такого файла нет";
inline constexpr std::string_view NotAFile = "это не файл (папка, канал или устройство)";
inline constexpr std::string_view NoSuchFolder = "такой папки нет";
// %1: the name of what stands where a folder should.
inline constexpr std::string_view NotAFolder = "«%1» не папка";
inline constexpr std::string_view IsAFolder = "это папка, а не файл";
inline constexpr std::string_view NoRightToWriteFile = "нет прав на запись в файл";
inline constexpr std::string_view NoRightToWriteFolder = "нет прав на запись в папку";
inline constexpr std::string_view FolderNotMade = "папка не создается";
inline constexpr std::string_view DiskFull = "ошибка записи (возможно, диск переполнен)";
inline constexpr std::string_view NotOpenForWriting = "файл не открывается для записи";
inline constexpr std::string_view WriteError = "ошибка записи";
inline constexpr std::string_view NoRightToRead = "нет прав на чтение файла";
inline constexpr std::string_view NotOpening = "файл не открывается";
inline constexpr std::string_view ReadError = "ошибка чтения";

// --- The settings file (settingsguard.h)
// %1: the file, %2: why.
inline constexpr std::string_view SettingsSetAside =
    "Файл настроек «%1» не удалось прочитать: %2.\n"
    "Он сохранен как «%3», настройки взяты по умолчанию.";
// %1: the file, %2: why.
inline constexpr std::string_view SettingsLeftAlone =
    "Файл настроек «%1» не удалось прочитать: %2.\n"
    "Он оставлен как есть; программа работает с настройками по умолчанию и не запомнит их "
    "изменения.";
// %1: the place, %2: why.
inline constexpr std::string_view SettingsPlaceUnusable =
    "Настройки нельзя хранить в «%1»: %2.\n"
    "Программа работает с настройками по умолчанию и не запомнит их изменения.";
// %1: the folder or the file, %2: why.
inline constexpr std::string_view SettingsNotWritable =
    "Настройки не удастся сохранить в «%1»: %2.\n"
    "Изменения настроек будут действовать только до выхода из программы.";
inline constexpr std::string_view NotOwnSettings = "это не файл настроек программы";
inline constexpr std::string_view SettingsTooLarge = "файл слишком велик для файла настроек";

// --- What is wrong in a game record
inline constexpr std::string_view RecordTooLarge = "файл слишком велик для записи игры";
inline constexpr std::string_view NotText = "это не текстовый файл";
inline constexpr std::string_view EmptyFile = "файл пуст";
inline constexpr std::string_view RecordVersion = "эта версия записи не поддерживается";
inline constexpr std::string_view NotARecord = "это не запись игры";
// Followed by what is wrong with the position.
inline constexpr std::string_view BadStart = "начальная позиция записана неверно: ";
inline constexpr std::string_view NoStart = "нет начальной позиции или она записана неверно";
inline constexpr std::string_view MoveAfterTheEnd = "ход после окончания игры";
inline constexpr std::string_view RecordIllegalMove = "невозможный ход";
inline constexpr std::string_view BadMove = "ход записан неверно";
inline constexpr std::string_view MoveNumberOutOfOrder = "номер хода не по порядку";
inline constexpr std::string_view FirstSideWrong = "неверно указано, чей ход первый";
inline constexpr std::string_view MovesAfterShortLine = "после неполной строки идут еще ходы";
inline constexpr std::string_view BadMoveLine = "строка ходов записана неверно";
// %1: the rule's name as the record gives it.
inline constexpr std::string_view UnknownRule = "неизвестное правило игры «%1»";
inline constexpr std::string_view BadRulesLine = "строка правил записана неверно";
// A reason at its line. %1: the line, %2: what is wrong there.
inline constexpr std::string_view AtLine = "строка %1: %2";

// --- What is wrong in a position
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

// --- The rules window
inline constexpr std::string_view Close = "Закрыть";
// The rules and the controls, as HTML.
inline constexpr std::string_view RulesHtml =
    "<h3>Правила</h3>"
    "<p>Играют двое, белые и черные, на доске 8 на 8. Белые начинают в углу a1, черные в "
    "углу h8: по двенадцать шашек прямоугольниками или по десять треугольниками. Первыми "
    "ходят белые.</p>"
    "<p>Шашка ходит на одну клетку по вертикали или горизонтали на пустое поле, или "
    "прыгает через соседнюю шашку любого цвета на пустое поле сразу за ней. Прыжки можно "
    "продолжать одним ходом, меняя направление от прыжка к прыжку. Шашки не бьются и не "
    "снимаются с доски.</p>"
    "<p>Побеждает тот, кто первым займет своими шашками все поля, с которых начинал "
    "противник.</p>"
    "<h3>Как ходить</h3>"
    "<p>Щелкните шашку того, чей ход, затем поле, куда ей идти (цепочка прыжков задается "
    "первым и последним полем). Кнопка <b>&gt;&gt;&gt;</b> просит компьютер сделать ход за "
    "того, чей ход; <b>X</b> прерывает его размышления. Список глубины задает, насколько "
    "далеко компьютер смотрит вперед; «Auto» думает заданное в меню время (по умолчанию 20 "
    "секунд) и ходит лучшим, что успел найти. "
    "Две кнопки с картинками начинают новую игру, третья вращает доску.</p>"
    "<h3>Меню и клавиши</h3>"
    "<p>Меню открывается правой кнопкой мыши на доске или на списке ходов.</p>"
    "<table cellspacing=\"2\">"
    "<tr><td>Ctrl+M</td><td>ходи сейчас: компьютер на «Auto» ходит тем, что уже нашел</td></tr>"
    "<tr><td>Ctrl+Z</td><td>взять ход назад</td></tr>"
    "<tr><td>Ctrl+Shift+Z, Ctrl+Y</td><td>вернуть ход</td></tr>"
    "<tr><td>Ctrl+H</td><td>подсказка: компьютер отмечает ход, который сделал бы сам</td></tr>"
    "<tr><td>Ctrl+S</td><td>сохранить игру в файл</td></tr>"
    "<tr><td>Ctrl+O</td><td>открыть игру из файла</td></tr>"
    "<tr><td>Ctrl+R</td><td>продолжить прерванную игру</td></tr>"
    "<tr><td>Ctrl+L</td><td>последняя оконченная партия: посмотреть ее</td></tr>"
    "<tr><td>Ctrl+N, Ctrl+T</td><td>новая игра: прямоугольники, треугольники</td></tr>"
    "<tr><td>Alt+←, Alt+→</td><td>просмотр партии: ход назад, ход вперед</td></tr>"
    "<tr><td>Alt+Home, Alt+End</td><td>просмотр: начало партии; назад к игре</td></tr>"
    "<tr><td>Ctrl+C</td><td>копировать позицию в буфер обмена</td></tr>"
    "<tr><td>Ctrl+V</td><td>начать игру с позиции из буфера обмена</td></tr>"
    "<tr><td>F1</td><td>эти правила</td></tr>"
    "<tr><td>Ctrl+Q</td><td>закрыть окно</td></tr>"
    "</table>"
    "<p>В меню можно включить: «Компьютер отвечает сам» (после каждого вашего хода "
    "компьютер ходит за другую сторону), «Показывать ходы» (красные точки там, куда может "
    "пойти выбранная шашка) и «Показывать последний ход» (зеленые поля, откуда и куда "
    "пошли последним ходом).</p>"
    "<p>Там же два домашних правила, оба выключены, пока их не включить: «Правило дома» "
    "(поле цели, на котором осталась шашка противника, засчитывается стороне, идущей "
    "туда, если в цели есть хоть одна ее шашка; оно вступает в силу, когда обе стороны "
    "сделали по 85 ходов и каждая успела выйти из дома, а в игре со вставленной позиции — "
    "сразу) и «Ничья при повторении» (позиция, "
    "повторившаяся в третий раз при том же очередном ходе, кончает игру вничью). Они "
    "видны в заголовке окна и записываются в сохраненную игру.</p>"
    "<p>Позиция записывается так же, как в консоли pinarki-engine: восемь горизонталей с "
    "восьмой по первую (w белая, b черная, точка пусто), чей ход (w или b) и расстановка "
    "(rect или tri), например:</p>"
    "<p style=\"white-space:pre\"><tt>....bbbb/....bbbb/....bbbb/......../......../wwww..../"
    "wwww..../wwww.... w rect</tt></p>"
    "<p>Игра сохраняется после каждого хода: после любого завершения программы ее можно "
    "продолжить (Ctrl+R). Оконченные игры записываются в папку games рядом с прерванной "
    "игрой, и их можно открыть снова.</p>"
    "<p>Если прошлая игра не окончена, при запуске программа спросит, продолжить ли ее; если "
    "нет, она останется в папке games как неоконченная.</p>"
    "<p>Щелчок по строке списка ходов показывает позицию после этой строки; доска тогда только "
    "для просмотра, пока вы не вернетесь к игре. Оконченная партия открывается в конечной "
    "позиции. Цепочка прыжков отмечается целиком: все поля, на которые шашка прыгала.</p>"
    "<p>Меню «Уровень» ставит сразу глубину, время на ход и «Сильную игру»: от «Новичка» "
    "до «Гроссмейстера».</p>"
    "<p>«Выбор другой фишки щелчком»: когда шашка выбрана, щелчок по другой своей шашке "
    "выбирает ее, а щелчок по выбранной снимает выбор. «Масштаб» (100%, 150%, 200%) сразу "
    "увеличивает все окно: доску, кнопки, надписи и список ходов.</p>";

// --- The form's tips, which the window sets and the page shows alike
inline constexpr std::string_view ComputerMoveTip = "Ход компьютера";
inline constexpr std::string_view StopTip = "Прервать размышления компьютера";
inline constexpr std::string_view DepthTip = "Глубина просмотра";
inline constexpr std::string_view RotateTip = "Вращать доску";
inline constexpr std::string_view NewGameTip = "Новая Игра";
inline constexpr std::string_view ProgressTip = "Тихо!!! Зыргун думает...";

// --- The page's own
inline constexpr std::string_view MenuTip = "Меню";
inline constexpr std::string_view Cancel = "Отмена";
inline constexpr std::string_view FinishedGames = "Оконченные игры...";
// The word that a new version of the page has been fetched and opens at the next start.
inline constexpr std::string_view UpdateWaiting =
    "Загружена новая версия игры. Она откроется, когда все окна с игрой будут закрыты.";
// The page's rules and controls, as HTML.
inline constexpr std::string_view PageRulesHtml =
    "<h3>Правила</h3>"
    "<p>Играют двое, белые и черные, на доске 8 на 8. Белые начинают в углу a1, черные в "
    "углу h8: по двенадцать шашек прямоугольниками или по десять треугольниками. Первыми "
    "ходят белые.</p>"
    "<p>Шашка ходит на одну клетку по вертикали или горизонтали на пустое поле, или "
    "прыгает через соседнюю шашку любого цвета на пустое поле сразу за ней. Прыжки можно "
    "продолжать одним ходом, меняя направление от прыжка к прыжку. Шашки не бьются и не "
    "снимаются с доски.</p>"
    "<p>Побеждает тот, кто первым займет своими шашками все поля, с которых начинал "
    "противник.</p>"
    "<h3>Как ходить</h3>"
    "<p>Щелкните шашку того, чей ход, затем поле, куда ей идти (цепочка прыжков задается "
    "первым и последним полем). Кнопка <b>&gt;&gt;&gt;</b> просит компьютер сделать ход за "
    "того, чей ход; <b>X</b> прерывает его размышления. Список глубины задает, насколько "
    "далеко компьютер смотрит вперед; «Auto» думает заданное в меню время (по умолчанию 20 "
    "секунд) и ходит лучшим, что успел найти. "
    "Две кнопки с картинками начинают новую игру, третья вращает доску.</p>"
    "<h3>Меню и клавиши</h3>"
    "<p>Меню открывается правой кнопкой мыши на доске или на списке ходов, а также кнопкой "
    "☰. По доске можно ходить и клавишами: стрелки двигают рамку, пробел или Enter "
    "выбирает поле.</p>"
    "<table cellspacing=\"2\">"
    "<tr><td>Ctrl+M</td><td>ходи сейчас: компьютер на «Auto» ходит тем, что уже нашел</td></tr>"
    "<tr><td>Ctrl+Z</td><td>взять ход назад</td></tr>"
    "<tr><td>Ctrl+Shift+Z, Ctrl+Y</td><td>вернуть ход</td></tr>"
    "<tr><td>Ctrl+H</td><td>подсказка: компьютер отмечает ход, который сделал бы сам</td></tr>"
    "<tr><td>Ctrl+S</td><td>сохранить игру в файл</td></tr>"
    "<tr><td>Ctrl+O</td><td>открыть игру из файла</td></tr>"
    "<tr><td>Ctrl+C</td><td>копировать позицию в буфер обмена</td></tr>"
    "<tr><td>Ctrl+V</td><td>начать игру с позиции из буфера обмена</td></tr>"
    "<tr><td>F1</td><td>эти правила</td></tr>"
    "</table>"
    "<p>В меню можно включить: «Компьютер отвечает сам» (после каждого вашего хода "
    "компьютер ходит за другую сторону), «Показывать ходы» (красные точки там, куда может "
    "пойти выбранная шашка) и «Показывать последний ход» (зеленые поля, откуда и куда "
    "пошли последним ходом).</p>"
    "<p>Там же два домашних правила, оба выключены, пока их не включить: «Правило дома» "
    "(поле цели, на котором осталась шашка противника, засчитывается стороне, идущей "
    "туда, если в цели есть хоть одна ее шашка; оно вступает в силу, когда обе стороны "
    "сделали по 85 ходов и каждая успела выйти из дома, а в игре со вставленной позиции — "
    "сразу) и «Ничья при повторении» (позиция, "
    "повторившаяся в третий раз при том же очередном ходе, кончает игру вничью). Они "
    "видны в заголовке окна и записываются в сохраненную игру.</p>"
    "<p>Позиция записывается так же, как в консоли pinarki-engine: восемь горизонталей с "
    "восьмой по первую (w белая, b черная, точка пусто), чей ход (w или b) и расстановка "
    "(rect или tri), например:</p>"
    "<p style=\"white-space:pre\"><tt>....bbbb/....bbbb/....bbbb/......../......../wwww..../"
    "wwww..../wwww.... w rect</tt></p>"
    "<p>Игра сохраняется в браузере после каждого хода и возвращается, когда страницу "
    "открывают снова. Оконченные игры остаются в списке «Оконченные игры», и их можно "
    "открыть снова.</p>";

}  // namespace pinarki::russian
