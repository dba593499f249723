#pragma once
// The editor's toolbar: a soft vertical gradient behind fixed-size buttons. Button images come
// from the actions' icons (a TBlendedImageList gives them their normal, hot and disabled looks).
#include <QToolBar>

class TBlendedToolbar : public QToolBar {
    Q_OBJECT
public:
    enum class TDrawingStyle { normal, gradient };

    explicit TBlendedToolbar(QWidget* parent = nullptr);

    TDrawingStyle drawing_style() const { return _drawing_style; }
    void set_drawing_style(TDrawingStyle style);
    QSize button_size() const { return _button_size; }
    // Every button, those added later too, gets this fixed size.
    void set_button_size(QSize size);
    // Buttons 28 x 30, no border, an indent of 2, the button-face colour.
    void applyDefaults();

protected:
    void actionEvent(QActionEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void size_buttons();

    TDrawingStyle _drawing_style = TDrawingStyle::gradient;
    QSize _button_size{28, 30};
};
