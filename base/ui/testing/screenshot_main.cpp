// Renders every registered window to a PNG file: screenshot-program --out DIR [NAME...]
#include "base/ui/testing/screenshot_registry.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

int main(int argc, char** argv)
{
    // The platform is read when QApplication is constructed, so this must come first; a
    // QT_QPA_PLATFORM that is already set, a real display for example, is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    QString out = "screenshots";
    QStringList only;
    for (int i = 1; i < argc; ++i) {
        // Any other argument, and a trailing --out with nothing after it, is taken as a window
        // name to render.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = QString::fromUtf8(argv[++i]);
        else
            only << QString::fromUtf8(argv[i]);
    }
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", out.toUtf8().constData());
        return 1;
    }

    int failed = 0;
    for (const auto& entry : mp::shot::registry()) {
        const QString name = QString::fromStdString(entry.name);
        // When no names are given, every registered window is rendered.
        if (!only.isEmpty() && !only.contains(name))
            continue;
        const QString file = QDir(out).filePath(name + ".png");
        try {
            const QImage image = entry.render();
            // A null image or a failed save counts as a failure, as a thrown error does, but the
            // loop goes on; the exit code is 1 if any failed.
            if (image.isNull() || !image.save(file)) {
                std::fprintf(stderr, "%s: nothing rendered or not saved\n", file.toUtf8().constData());
                ++failed;
                continue;
            }
            std::printf("%s\n", file.toUtf8().constData());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", name.toUtf8().constData(), e.what());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
