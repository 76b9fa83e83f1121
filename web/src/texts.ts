// The page's words: the window's Russian texts, each named once. A text with %1, %2, ... is
// completed by arg in the order its comment gives.

export const Title = "Пинарки.";
export const WhiteToMove = "Ход белых";
export const BlackToMove = "Ход черных";
export const HomeRule = "Правило дома";
export const DrawByRepetition = "Ничья при повторении";

// The controls' hints, as the window's form gives them.
export const ComputerMoveTip = "Ход компьютера";
export const StopTip = "Прервать размышления компьютера";
export const DepthTip = "Глубина просмотра";
export const RotateTip = "Вращать доску";
export const NewGameTip = "Новая Игра";
export const ProgressTip = "Тихо!!! Зыргун думает...";
export const MenuTip = "Меню";

// The depth selector's items: "Auto" thinks for the thinking time, the others search that many
// plies (the item's index).
export const DepthItems = ["Auto", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0"];

// Message boxes.
export const Attention = "Внимание!!!";
export const Warning = "Предупреждение";
export const AnnounceWinner = "Обьявляем победителя";
export const Ok = "OK";
export const Cancel = "Отмена";
export const Yes = "Да";
export const No = "Нет";

// The word that a new version of the page has been fetched and opens at the next start.
export const UpdateWaiting =
  "Загружена новая версия игры. Она откроется, когда все окна с игрой будут закрыты.";
export const IllegalMove = "Невозможный ход";
export const WhiteWon = "Белые победили!!!";
export const BlackWon = "Черные победили!!!";
export const Drawn = "Ничья!!!";
export const AbandonGame = "Вы уверены, что хотите прервать игру?";
export const NoInterruptedGame = "Прерванной игры нет.";
export const NoMoveToPlay = "В этой позиции у стороны, чей ход, нет ни одного хода.";

// The menu.
export const TakeBack = "Взять ход назад";
export const Replay = "Вернуть ход";
export const Hint = "Подсказка";
export const MoveNow = "Ходи сейчас";
export const ThinkingTime = "Время на ход";
// %1: the number of seconds.
export const Seconds = "%1 с";
export const AutoReply = "Компьютер отвечает сам";
export const ShowMoves = "Показывать ходы";
export const ShowLastMove = "Показывать последний ход";
export const SaveGameItem = "Сохранить игру...";
export const OpenGameItem = "Открыть игру...";
export const ResumeGame = "Продолжить прерванную игру";
export const CopyPosition = "Копировать позицию";
export const PastePosition = "Вставить позицию";
export const FinishedGames = "Оконченные игры...";
export const Rules = "Правила игры";
export const Close = "Закрыть";

// The thinking time's choices in seconds, and the default.
export const SecondsChoices = [1, 2, 5, 10, 20, 30, 60];
export const DefaultSeconds = 20;

// `text` with its lowest-numbered %n replaced by `value`.
export function arg(text: string, value: string | number): string {
  for (let n = 1; n <= 9; ++n) {
    const marker = `%${n}`;
    const at = text.indexOf(marker);
    if (at >= 0) return text.slice(0, at) + String(value) + text.slice(at + marker.length);
  }
  return text;
}

// The rules and the controls, as HTML.
export const RulesHtml =
  "<h3>Правила</h3>" +
  "<p>Играют двое, белые и черные, на доске 8 на 8. Белые начинают в углу a1, черные в " +
  "углу h8: по двенадцать шашек прямоугольниками или по десять треугольниками. Первыми " +
  "ходят белые.</p>" +
  "<p>Шашка ходит на одну клетку по вертикали или горизонтали на пустое поле, или " +
  "прыгает через соседнюю шашку любого цвета на пустое поле сразу за ней. Прыжки можно " +
  "продолжать одним ходом, меняя направление от прыжка к прыжку. Шашки не бьются и не " +
  "снимаются с доски.</p>" +
  "<p>Побеждает тот, кто первым займет своими шашками все поля, с которых начинал " +
  "противник.</p>" +
  "<h3>Как ходить</h3>" +
  "<p>Щелкните шашку того, чей ход, затем поле, куда ей идти (цепочка прыжков задается " +
  "первым и последним полем). Кнопка <b>&gt;&gt;&gt;</b> просит компьютер сделать ход за " +
  "того, чей ход; <b>X</b> прерывает его размышления. Список глубины задает, насколько " +
  "далеко компьютер смотрит вперед; «Auto» думает заданное в меню время (по умолчанию 20 " +
  "секунд) и ходит лучшим, что успел найти. " +
  "Две кнопки с картинками начинают новую игру, третья вращает доску.</p>" +
  "<h3>Меню и клавиши</h3>" +
  "<p>Меню открывается правой кнопкой мыши на доске или на списке ходов, а также кнопкой " +
  "☰. По доске можно ходить и клавишами: стрелки двигают рамку, пробел или Enter " +
  "выбирает поле.</p>" +
  '<table cellspacing="2">' +
  "<tr><td>Ctrl+M</td><td>ходи сейчас: компьютер на «Auto» ходит тем, что уже нашел</td></tr>" +
  "<tr><td>Ctrl+Z</td><td>взять ход назад</td></tr>" +
  "<tr><td>Ctrl+Shift+Z, Ctrl+Y</td><td>вернуть ход</td></tr>" +
  "<tr><td>Ctrl+H</td><td>подсказка: компьютер отмечает ход, который сделал бы сам</td></tr>" +
  "<tr><td>Ctrl+S</td><td>сохранить игру в файл</td></tr>" +
  "<tr><td>Ctrl+O</td><td>открыть игру из файла</td></tr>" +
  "<tr><td>Ctrl+C</td><td>копировать позицию в буфер обмена</td></tr>" +
  "<tr><td>Ctrl+V</td><td>начать игру с позиции из буфера обмена</td></tr>" +
  "<tr><td>F1</td><td>эти правила</td></tr>" +
  "</table>" +
  "<p>В меню можно включить: «Компьютер отвечает сам» (после каждого вашего хода " +
  "компьютер ходит за другую сторону), «Показывать ходы» (красные точки там, куда может " +
  "пойти выбранная шашка) и «Показывать последний ход» (зеленые поля, откуда и куда " +
  "пошли последним ходом).</p>" +
  "<p>Там же два домашних правила, оба выключены, пока их не включить: «Правило дома» " +
  "(поле цели, на котором осталась шашка противника, засчитывается стороне, идущей " +
  "туда, если в цели есть хоть одна ее шашка; оно вступает в силу, когда обе стороны " +
  "сделали по 85 ходов и каждая успела выйти из дома, а в игре со вставленной позиции — " +
  "сразу) и «Ничья при повторении» (позиция, " +
  "повторившаяся в третий раз при том же очередном ходе, кончает игру вничью). Они " +
  "видны в заголовке окна и записываются в сохраненную игру.</p>" +
  "<p>Позиция записывается так же, как в консоли pinarki-engine: восемь горизонталей с " +
  "восьмой по первую (w белая, b черная, точка пусто), чей ход (w или b) и расстановка " +
  "(rect или tri), например:</p>" +
  '<p style="white-space:pre"><tt>....bbbb/....bbbb/....bbbb/......../......../wwww..../' +
  "wwww..../wwww.... w rect</tt></p>" +
  "<p>Игра сохраняется в браузере после каждого хода и возвращается, когда страницу " +
  "открывают снова. Оконченные игры остаются в списке «Оконченные игры», и их можно " +
  "открыть снова.</p>";
