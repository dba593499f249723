#pragma once
// The grid of the parameter table. Its row header is the fixed column, and rows are moved by
// dragging their header cell. A drag asks _on_beginRowDrag when it starts and _on_endRowDrag
// where it is dropped (origin and destination rows; no check set: allowed); the grid never
// reorders itself: an allowed drop is reported by rowMoved for the owner to move its data.
//
// Enter stays in the grid: it opens the editor of an editable cell, and in the editor it stores
// the text and closes the editor.
#include <QTableWidget>
#include <functional>

class TParametersGrid : public QTableWidget {
    Q_OBJECT
public:
    using TCanMoveEvent = std::function<bool(int& origin, int& destination)>;

    explicit TParametersGrid(QWidget* parent = nullptr);

    TCanMoveEvent _on_beginRowDrag;
    TCanMoveEvent _on_endRowDrag;

    // Stores the open cell editor's text (or drops it) and closes the editor; nothing when no
    // cell is being edited.
    void close_cell_editor(bool store);

signals:
    void rowMoved(int from, int to);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void section_moved(int logical, int from, int to);
    bool _moving_back = false;
};
