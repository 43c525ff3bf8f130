#pragma once

#include <QColor>
#include <QWidget>

namespace tessaline {

// A filled rectangle with a black outline one pixel wide: the white board behind the dice, and
// the black bars of the selection frames.
class ShapeWidget : public QWidget {
 public:
  ShapeWidget(QColor fill, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
};

}  // namespace tessaline
