#include "rulesdialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace pinarki {

TRulesDialog::TRulesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Правила игры"));
    text_ = new QTextBrowser(this);
    text_->setHtml(RulesText());
    text_->setOpenLinks(false);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close =
        buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    // Wide enough for the widest thing that may not break (the example position), with room
    // for the vertical scroll bar, so that no horizontal one is ever needed.
    QTextDocument* document = text_->document();
    const qreal textWidth = document->textWidth();
    document->setTextWidth(0);
    const int widest = int(std::ceil(document->idealWidth()));
    document->setTextWidth(textWidth);
    const QMargins margins = layout->contentsMargins();
    const int needed = widest + 2 * text_->frameWidth() +
                       text_->verticalScrollBar()->sizeHint().width() + margins.left() +
                       margins.right() + 2;
    resize(std::max(440, needed), 480);
}

QString TRulesDialog::RulesText() {
    return QStringLiteral(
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
        "туда, если в цели есть хоть одна ее шашка) и «Ничья при повторении» (позиция, "
        "повторившаяся в третий раз при том же очередном ходе, кончает игру вничью). Они "
        "видны в заголовке окна и записываются в сохраненную игру.</p>"
        "<p>Позиция записывается так же, как в консоли pinarki-engine: восемь горизонталей с "
        "восьмой по первую (w белая, b черная, точка пусто), чей ход (w или b) и расстановка "
        "(rect или tri), например:</p>"
        "<p style=\"white-space:pre\"><tt>....bbbb/....bbbb/....bbbb/......../......../wwww..../"
        "wwww..../wwww.... w rect</tt></p>"
        "<p>Игра сохраняется после каждого хода: после любого завершения программы ее можно "
        "продолжить (Ctrl+R). Оконченные игры записываются в папку games рядом с прерванной "
        "игрой, и их можно открыть снова.</p>");
}

}  // namespace pinarki
