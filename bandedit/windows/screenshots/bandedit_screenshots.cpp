// bandedit's two docked windows on the example cabinet, with Side left and Side right selected:
// they agree on the left edge and differ on the top edge.
#include <unistd.h>

#include <QCoreApplication>

#include "base/ui/testing/screenshot.h"
#include "bandedit/windows/tests/veneer_example.h"

namespace {

// A folder of its own for the catalogue, removed again.
class ShotFolder {
public:
    ShotFolder() : path(std::filesystem::temp_directory_path() / ("bandedit_shot_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~ShotFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

QImage render(QWidget* form, int width, int height) {
    form->setAttribute(Qt::WA_DontShowOnScreen);
    form->show();
    form->resize(width, height);
    QCoreApplication::processEvents();  // the list lays out its columns and scroll bars
    return form->grab().toImage();
}

}  // namespace

MP_SCREENSHOT("TVeneersBlockForm") {
    ShotFolder folder;
    veneer_example::VeneerExample example(folder.path);
    example.select({"Side left", "Side right"});
    return render(example.block_form(), 300, 240);
}

MP_SCREENSHOT("TVeneersItemsForm") {
    ShotFolder folder;
    veneer_example::VeneerExample example(folder.path);
    return render(example.items_form(), 360, 200);
}
