// SPDX-License-Identifier: MIT
#include "ui/main_window/dice_image_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/main_window/dice_image.h"

namespace tessaline {

namespace {

// Gives assistive technology a button interface for each DiceImage. Qt calls the installed factory
// with a class name and an object, and the factory answers for die images only. The press action
// emits the image's own clicked() signal, so it reaches the same handlers as a mouse click.
class DiceImageAccessible : public QAccessibleWidget {
 public:
  explicit DiceImageAccessible(DiceImage* image) : QAccessibleWidget(image, QAccessible::Button) {}

  QStringList actionNames() const override {
    return Pressable() ? QStringList{pressAction()} : QStringList{};
  }

  void doAction(const QString& action) override {
    // Checked again here, since the die may have been hidden after its actions were listed.
    if (action == pressAction() && Pressable()) {
      emit static_cast<DiceImage*>(widget())->clicked();
    }
  }

 private:
  // A hidden image takes no clicks, so it cannot be pressed either.
  bool Pressable() const { return widget()->isVisible() && widget()->isEnabled(); }
};

QAccessibleInterface* DiceImageInterface(const QString& className, QObject* object) {
  if (className == QLatin1String(DiceImage::staticMetaObject.className()) && object != nullptr &&
      object->isWidgetType()) {
    return new DiceImageAccessible(static_cast<DiceImage*>(object));
  }
  // Null leaves other classes to Qt's remaining factories.
  return nullptr;
}

}  // namespace

void InstallDiceImageAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(DiceImageInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace tessaline
