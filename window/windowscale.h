// The window's scale: the whole window at 100%, 150% or 200% of its designed size, chosen by the
// player. Every fixed size of the design (the window, its controls, the board, the fonts, the
// pictures) is multiplied by the same factor and rounded to whole logical pixels, so that the
// window draws everything afresh at its size instead of stretching a smaller window's pixels.
// At 100% every size is the designed one.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

namespace pinarki {

class TWindowScale {
  public:
    // The scales offered, in percent; the first is the designed size.
    static constexpr std::array<int, 3> Choices = {100, 150, 200};
    static constexpr int Designed = 100;

    // A scale not offered stands for the designed size.
    explicit TWindowScale(int percent = Designed);
    static bool Offered(int percent);

    int Percent() const { return percent_; }
    double Factor() const { return percent_ / 100.0; }

    // A designed length, point, size or rectangle at this scale.
    int Of(int designed) const;
    QPoint Of(QPoint designed) const { return {Of(designed.x()), Of(designed.y())}; }
    QSize Of(QSize designed) const { return {Of(designed.width()), Of(designed.height())}; }
    QRect Of(const QRect& designed) const { return {Of(designed.topLeft()), Of(designed.size())}; }

  private:
    int percent_;
};

}  // namespace pinarki
