// The window's words: every Russian text it shows (captions, labels, menu items, message boxes,
// the reasons they give and the rules window), each named once, for the window and its tests.
// A text with %1, %2, ... is completed with QString::arg in the order its comment gives. The
// form's own captions and tips stay in mframe.ui, where the form is laid out.
#pragma once

#include <QString>

namespace pinarki::texts {

// --- The main window
inline const QString Title = QStringLiteral("Пинарки.");
inline const QString WhiteToMove = QStringLiteral("Ход белых");
inline const QString BlackToMove = QStringLiteral("Ход черных");
// The label while the board shows an earlier position. %1: the half-moves shown, %2: played.
inline const QString Review = QStringLiteral("Просмотр: %1 из %2 (End — к игре)");
inline const QString ReviewFinished = QStringLiteral("Партия окончена: просмотр");
// The house rules, as the menu items and the title name them.
inline const QString HomeRule = QStringLiteral("Правило дома");
inline const QString DrawByRepetition = QStringLiteral("Ничья при повторении");

// --- Message boxes: captions, buttons and the game's own announcements
inline const QString Attention = QStringLiteral("Внимание!!!");
inline const QString Warning = QStringLiteral("Предупреждение");
inline const QString AnnounceWinner = QStringLiteral("Обьявляем победителя");
inline const QString Yes = QStringLiteral("Да");
inline const QString No = QStringLiteral("Нет");
inline const QString IllegalMove = QStringLiteral("Невозможный ход");
inline const QString WhiteWon = QStringLiteral("Белые победили!!!");
inline const QString BlackWon = QStringLiteral("Черные победили!!!");
inline const QString Drawn = QStringLiteral("Ничья!!!");
inline const QString AbandonGame = QStringLiteral("Вы уверены, что хотите прервать игру?");
inline const QString NoInterruptedGame = QStringLiteral("Прерванной игры нет.");
// Shown once, on the first start.
inline const QString FirstNote = QStringLiteral(
    "Правая кнопка мыши на доске или на списке ходов открывает меню.\n"
    "F1 — правила игры.");
inline const QString NoFinishedGame = QStringLiteral("Оконченных партий ещё нет.");
// Asked at start-up when the last game was left unfinished; "Нет" keeps it in the games folder.
inline const QString OfferKeptGame = QStringLiteral(
    "Прошлая игра не окончена. Продолжить её?\n"
    "(Если нет, она останется в папке сыгранных игр.)");
// At start-up, when the kept game cannot be read. %1: why, %2: where the file is now.
inline const QString KeptGameMoved = QStringLiteral(
    "Прошлая игра не может быть продолжена: %1.\n"
    "Она перенесена в папку сыгранных игр как «%2».");
// %1: why it cannot be read, %2: why it could not be moved (a sentence of its own).
inline const QString KeptGameNotMoved = QStringLiteral(
    "Прошлая игра не может быть продолжена: %1.\n"
    "Файл оставлен на месте. %2");
// Something else than a file stands where the game in progress is kept. %1: the place, %2: why.
inline const QString KeptPlaceUnusable = QStringLiteral(
    "Игру нельзя сохранять в «%1»: %2.\n"
    "Игра идет как обычно, но после выхода из программы ее нельзя будет продолжить.");
inline const QString DanglingLink = QStringLiteral("это ссылка на несуществующий файл");
// %1: the file.
inline const QString ReplaceFile = QStringLiteral("Файл «%1» уже существует.\nЗаменить его?");
inline const QString NoMoveToPlay =
    QStringLiteral("В этой позиции у стороны, чей ход, нет ни одного хода.");
// %1: why the text is no position.
inline const QString NoPositionInClipboard = QStringLiteral("В буфере обмена нет позиции.\n(%1)");
inline const QString GameAlreadyOver = QStringLiteral("В этой позиции игра уже окончена.");

// --- The menu
inline const QString NewRectangles = QStringLiteral("Новая игра: прямоугольники");
inline const QString NewTriangles = QStringLiteral("Новая игра: треугольники");
inline const QString TakeBack = QStringLiteral("Взять ход назад");
inline const QString Replay = QStringLiteral("Вернуть ход");
inline const QString Hint = QStringLiteral("Подсказка");
inline const QString MoveNow = QStringLiteral("Ходи сейчас");
inline const QString ThinkingTime = QStringLiteral("Время на ход");
// %1: the number of seconds.
inline const QString Seconds = QStringLiteral("%1 с");
// The named levels' submenu.
inline const QString Level = QStringLiteral("Уровень");
inline const QString AutoReply = QStringLiteral("Компьютер отвечает сам");
// The computer's moves, its automatic answer and the hint come from the strong player.
inline const QString StrongPlay = QStringLiteral("Сильная игра");
inline const QString ShowMoves = QStringLiteral("Показывать ходы");
inline const QString ShowLastMove = QStringLiteral("Показывать последний ход");
// The piece moves along its path, square by square.
inline const QString Animation = QStringLiteral("Анимация ходов");
// With a piece picked, a click on another piece of the same side picks that one instead.
inline const QString PickAnother = QStringLiteral("Выбор другой фишки щелчком");
// The window's size: a submenu of percentages. %1: the percentage.
inline const QString Scale = QStringLiteral("Масштаб");
inline const QString Percent = QStringLiteral("%1%");
inline const QString SaveGameItem = QStringLiteral("Сохранить игру...");
inline const QString OpenGameItem = QStringLiteral("Открыть игру...");
inline const QString ResumeGame = QStringLiteral("Продолжить прерванную игру");
inline const QString LastGame = QStringLiteral("Последняя партия");
inline const QString ReviewBack = QStringLiteral("Просмотр: ход назад");
inline const QString ReviewForward = QStringLiteral("Просмотр: ход вперёд");
inline const QString ReviewStart = QStringLiteral("Просмотр: начало партии");
inline const QString ReviewEnd = QStringLiteral("Вернуться к игре");
inline const QString CopyPosition = QStringLiteral("Копировать позицию");
inline const QString PastePosition = QStringLiteral("Вставить позицию");
// The menu item and the rules window's title.
inline const QString Rules = QStringLiteral("Правила игры");
inline const QString Quit = QStringLiteral("Выход");

// --- The file dialogs
inline const QString SaveGame = QStringLiteral("Сохранить игру");
inline const QString OpenGame = QStringLiteral("Открыть игру");
// Qt's filter syntax: two semicolons separate the entries, and the patterns in parentheses do the
// matching. The words before them can be changed freely, but the semicolons, the parentheses and
// *.pinarki must stay as they are.
inline const QString RecordFilter = QStringLiteral("Записи игры (*.pinarki);;Все файлы (*)");

// --- Files that could not be read or written
// %1: the file, %2: why.
inline const QString ReadFailed = QStringLiteral("Не удалось прочитать игру из файла «%1»: %2.");
// %1: the file, %2: the line, %3: what is wrong there.
inline const QString ReadFailedAtLine =
    QStringLiteral("Не удалось прочитать игру из файла «%1».\nСтрока %2: %3.");
// %1: the file, %2: why.
inline const QString WriteFailed = QStringLiteral("Не удалось записать игру в файл «%1»: %2.");
// %1: the folder, %2: why.
inline const QString FinishedGameFailed =
    QStringLiteral("Не удалось сохранить оконченную игру в папку «%1»: %2.");
inline const QString NoFreeFileName = QStringLiteral("не нашлось свободного имени файла");
inline const QString NoSuchFile = QStringLiteral("такого файла нет");
inline const QString NotAFile = QStringLiteral("это не файл (папка, канал или устройство)");
inline const QString NoSuchFolder = QStringLiteral("такой папки нет");
// %1: the name of what stands where a folder should.
inline const QString NotAFolder = QStringLiteral("«%1» не папка");
inline const QString IsAFolder = QStringLiteral("это папка, а не файл");
inline const QString NoRightToWriteFile = QStringLiteral("нет прав на запись в файл");
inline const QString NoRightToWriteFolder = QStringLiteral("нет прав на запись в папку");
inline const QString FolderNotMade = QStringLiteral("папка не создается");
inline const QString DiskFull = QStringLiteral("ошибка записи (возможно, диск переполнен)");
inline const QString NotOpenForWriting = QStringLiteral("файл не открывается для записи");
inline const QString WriteError = QStringLiteral("ошибка записи");
inline const QString NoRightToRead = QStringLiteral("нет прав на чтение файла");
inline const QString NotOpening = QStringLiteral("файл не открывается");
inline const QString ReadError = QStringLiteral("ошибка чтения");

// --- The settings file (settingsguard.h)
// %1: the file, %2: why.
inline const QString SettingsSetAside = QStringLiteral(
    "Файл настроек «%1» не удалось прочитать: %2.\n"
    "Он сохранен как «%3», настройки взяты по умолчанию.");
// %1: the file, %2: why.
inline const QString SettingsLeftAlone = QStringLiteral(
    "Файл настроек «%1» не удалось прочитать: %2.\n"
    "Он оставлен как есть; программа работает с настройками по умолчанию и не запомнит их "
    "изменения.");
// %1: the place, %2: why.
inline const QString SettingsPlaceUnusable = QStringLiteral(
    "Настройки нельзя хранить в «%1»: %2.\n"
    "Программа работает с настройками по умолчанию и не запомнит их изменения.");
// %1: the folder or the file, %2: why.
inline const QString SettingsNotWritable = QStringLiteral(
    "Настройки не удастся сохранить в «%1»: %2.\n"
    "Изменения настроек будут действовать только до выхода из программы.");
inline const QString NotOwnSettings = QStringLiteral("это не файл настроек программы");
inline const QString SettingsTooLarge = QStringLiteral("файл слишком велик для файла настроек");

// --- What is wrong in a game record
inline const QString RecordTooLarge = QStringLiteral("файл слишком велик для записи игры");
inline const QString NotText = QStringLiteral("это не текстовый файл");
inline const QString EmptyFile = QStringLiteral("файл пуст");
inline const QString RecordVersion = QStringLiteral("эта версия записи не поддерживается");
inline const QString NotARecord = QStringLiteral("это не запись игры");
// Followed by what is wrong with the position.
inline const QString BadStart = QStringLiteral("начальная позиция записана неверно: ");
inline const QString NoStart = QStringLiteral("нет начальной позиции или она записана неверно");
inline const QString MoveAfterTheEnd = QStringLiteral("ход после окончания игры");
inline const QString RecordIllegalMove = QStringLiteral("невозможный ход");
inline const QString BadMove = QStringLiteral("ход записан неверно");
inline const QString MoveNumberOutOfOrder = QStringLiteral("номер хода не по порядку");
inline const QString FirstSideWrong = QStringLiteral("неверно указано, чей ход первый");
inline const QString MovesAfterShortLine = QStringLiteral("после неполной строки идут еще ходы");
inline const QString BadMoveLine = QStringLiteral("строка ходов записана неверно");
// %1: the rule's name as the record gives it.
inline const QString UnknownRule = QStringLiteral("неизвестное правило игры «%1»");
inline const QString BadRulesLine = QStringLiteral("строка правил записана неверно");
// A reason at its line. %1: the line, %2: what is wrong there.
inline const QString AtLine = QStringLiteral("строка %1: %2");

// --- What is wrong in a position
inline const QString EmptyText = QStringLiteral("текст пуст");
// The position reasons must read well in two places: in the parentheses of NoPositionInClipboard
// and after the colon of BadStart. With EmptyText the first gives "(текст пуст)" and the second
// "начальная позиция записана неверно: текст пуст". Hence the lower case and the missing full stop
// here too.
inline const QString FieldSpacing = QStringLiteral("части позиции разделяются одним пробелом");
inline const QString FieldCount =
    QStringLiteral("нужны три части через пробел: доска, чей ход и расстановка");
inline const QString ExtraField = QStringLiteral("после расстановки есть лишний текст");
// Eight ranks mean seven slashes, running from rank 8 down to rank 1. Each rank is spelled out in
// 8 characters with a dot for every empty square, so an empty rank is "........" and not a digit
// as in chess FEN.
inline const QString RankCount = QStringLiteral("на доске должно быть 8 горизонталей через «/»");
// %1: the rank.
inline const QString RankLength = QStringLiteral("в горизонтали %1 должно быть 8 знаков");
// %1: the rank.
inline const QString BadCharacter =
    QStringLiteral("в горизонтали %1 недопустимый знак (можно w, b или точку)");
// The letters w and b serve twice in a position: as pieces on the board and, in the second field,
// as the side to move. In the rules window's example, "w rect" at the end means White moves in the
// rectangular layout.
inline const QString BadSide = QStringLiteral("чей ход, задается буквой w или b");
// The words rect and tri are part of the notation and stay untranslated. They name the two starts
// in the rules: rectangles of twelve pieces a side, three ranks of four in the printed example, or
// triangles of ten.
inline const QString BadLayout = QStringLiteral("расстановка задается словом rect или tri");
inline const QString BadPosition = QStringLiteral("позиция записана неверно");

// --- The rules window
inline const QString Close = QStringLiteral("Закрыть");
// The rules and the controls, as HTML.
inline const QString RulesHtml = QStringLiteral(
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
    "увеличивает все окно: доску, кнопки, надписи и список ходов.</p>");

}  // namespace pinarki::texts
