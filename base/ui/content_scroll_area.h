#pragma once
// A scroll area as large as its content asks, which scrolls only when its window is held
// smaller (a dialog on a small screen, see fit_to_screen). A plain QScrollArea asks for at most
// 24 lines of text, however tall its content is.
#include <QScrollArea>

class TContentScrollArea : public QScrollArea {
    Q_OBJECT
public:
    // The content is the area's widget, resized with the area's width.
    explicit TContentScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
