#pragma once
// The toolbar of a tree page: a panel whose background runs from the button highlight colour
// down to the button shadow, one row at a time, with image buttons packed from the left. It
// shows exactly while one of its buttons does.

#include <QWidget>

#include <functional>

class QPainter;
class QToolButton;

namespace ostero::ui {

class TGradientToolbar : public QWidget {
    Q_OBJECT

public:
    explicit TGradientToolbar(QWidget* parent);

    // Appends a 16-pixel image button named `name` (its picture follows from the name).
    QToolButton* AddButton(const char* name);
    // Drawn on top of the gradient (the connection picture of a remote session).
    std::function<void(QPainter&)> Overlay;

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ostero::ui
