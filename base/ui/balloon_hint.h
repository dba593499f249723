#pragma once
// A balloon that points at a spot on the screen with a title, an icon and a text, used to say
// beside a control what is wrong with its value. It hides itself on the next key press, mouse
// click (unless hideOnMouse is off), activation change, click on a window frame, or after
// hideInterval milliseconds (0: never); moving the mouse does not hide it.
#include <QColor>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

enum THintIcon : int { bhNoIcon = 0, bhInfoIcon = 1, bhWarningIcon = 2, bhErrorIcon = 3 };

class QLabel;
class QToolButton;

class TBalloonHint : public QWidget {
    Q_OBJECT
public:
    // owner: the window the balloon belongs to (it is freed with it); nil for none.
    explicit TBalloonHint(QWidget* owner = nullptr);
    ~TBalloonHint() override;

    QColor bkgndColor() const { return _bkgndColor; }
    void set_bkgndColor(const QColor& color);
    QColor textColor() const { return _textColor; }
    void set_textColor(const QColor& color);
    QString text() const { return _text; }
    void set_text(const QString& text);
    QString title() const { return _title; }
    void set_title(const QString& title);
    THintIcon icon() const { return _icon; }
    void set_icon(THintIcon icon);
    bool hideOnMouse() const { return _hideOnMouse; }
    void set_hideOnMouse(bool value) { _hideOnMouse = value; }
    int hideInterval() const { return _hideInterval; }
    void set_hideInterval(int milliseconds) { _hideInterval = milliseconds; }

    // Shows the balloon with its stem's tip at the screen point.
    void show_at(const QPoint& screen_point);
    void show_at(int x, int y) { show_at(QPoint(x, y)); }
    void hide_balloon();
    // Where the stem's tip points while the balloon shows.
    QPoint tip() const { return _tip; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void update_content();
    void place();
    QRect body() const;

    QColor _bkgndColor;
    QColor _textColor;
    QString _text;
    QString _title;
    THintIcon _icon = bhNoIcon;
    bool _hideOnMouse = true;
    int _hideInterval = 15000;
    QTimer _timer;
    QPoint _tip;
    bool _filtering = false;
    QLabel* _icon_label;
    QLabel* _title_label;
    QLabel* _text_label;
    QToolButton* _close;
};
