/*
 * Shows the messages of an export or a check in the Informations window and hooks that window in
 * as the program's message form. show_my_message_form builds a TMyMessageForm, sets which of its
 * Save and Show export folder buttons appear, sizes it to the text and runs it modally. Save
 * writes the run's export-information table and reports a failure in a message box. Show export
 * folder resolves the configured folder and opens it through the installed FolderOpener, or
 * through the desktop when none is installed. install_message_window and uninstall_message_window
 * pair up through message_window_installed, so only an installation made here is undone.
 */
#include "cnc/dialogs/my_message_form.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>

#include "base/ui/guarded_handler.h"
#include "base/ui/modal_result.h"
#include "cnc/config/config.h"
#include "cnc/config/infos.h"
#include "cnc/config/program_folders.h"
#include "cnc/dialogs/message_memo.h"
#include "platform/runtime/qt/qt_ui.h"
#include "platform/runtime/ui_service.h"

namespace {

// Set only by install_message_window; uninstall_message_window restores the message route only
// while it is true.
bool message_window_installed = false;

FolderOpener& installed_opener() {
    // One opener, shared by install_folder_opener and open_folder; while it is empty the desktop
    // opens folders.
    static FolderOpener opener;
    return opener;
}

bool open_in_desktop(const std::filesystem::path& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

// The folder as the export resolves the setting: a relative one lies below the current folder,
// and the desktop is given it whole (it knows no current folder of ours). What the desktop
// cannot open is told with the folder, so that the user can go there.
void open_folder(const std::string& stored) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(to_file_path(stored), error).lexically_normal();
    // Example: "exports/" made absolute ends in a separator and has an empty filename, so its
    // parent is taken instead. A root such as "/" is kept as it is.
    if (!folder.has_filename() && folder != folder.root_path()) folder = folder.parent_path();  // no trailing "/"
    const auto tell = [](const std::string& text) {
        rt::ui().message_box({.text = text, .caption = "Informations", .icon = rt::MessageIcon::warning});
    };
    // With an error code, is_directory does not throw: a missing folder and one that cannot be
    // checked both end here.
    if (!std::filesystem::is_directory(folder, error))
        return tell("The export folder " + folder.string() + " does not exist: nothing was exported there yet.");
    const FolderOpener& opener = installed_opener();
    if (!(opener ? opener(folder.string()) : open_in_desktop(folder)))
        tell("The export folder cannot be shown: this desktop has no program that opens folders.\n" + folder.string());
}

}  // namespace

// std::exchange puts the new opener in and returns the former one, so a test can put the former
// one back afterwards.
FolderOpener install_folder_opener(FolderOpener opener) { return std::exchange(installed_opener(), std::move(opener)); }

TMyMessageForm::TMyMessageForm(QWidget* parent)
    : TEasyForm(parent), MeInfos(new_message_memo(this)), Panel1(new QWidget(this)),
      button_ok(new QPushButton("OK", Panel1)), button_save(new QPushButton("Save export informations", Panel1)),
      button_show_export_folder(new QPushButton("Show export folder", Panel1)) {
    setObjectName("TMyMessageForm");
    make_message_window(this, "Informations");
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(39);
    button_ok->setObjectName("button_ok");
    button_save->setObjectName("button_save");
    button_show_export_folder->setObjectName("button_show_export_folder");
    button_ok->setFixedSize(74, 23);
    button_save->setFixedSize(192, 23);
    button_show_export_folder->setFixedSize(192, 23);

    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    row->addWidget(button_show_export_folder);
    row->addStretch();
    row->addWidget(button_save);
    row->addWidget(button_ok);
    auto* message = new QHBoxLayout;
    message->setSpacing(8);
    message->addWidget(new_message_icon(this, QStyle::SP_MessageBoxInformation));
    message->addWidget(MeInfos, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 4, 0);
    layout->setSpacing(0);
    layout->addLayout(message, 1);
    layout->addWidget(Panel1);

    make_default_button(button_ok);
    set_modal_result(button_ok, rt::mr_ok);
    connect(button_save, &QPushButton::clicked, this, ui::guarded(this, &TMyMessageForm::button_saveClick));
    connect(button_show_export_folder, &QPushButton::clicked, this,
            ui::guarded(this, &TMyMessageForm::button_show_export_folderClick));
}

void TMyMessageForm::button_saveClick() {
    // A file that cannot be written is told; the window stays open for another try.
    try {
        save_export_informations();
    } catch (const std::exception& e) {
        rt::ui().message_box({.text = e.what(), .caption = "Informations", .icon = rt::MessageIcon::error});
    }
}

void TMyMessageForm::button_show_export_folderClick() { open_folder(GetConfig()->get_export_main_directory()); }

void show_my_message_form(const MessageFormRequest& request) {
    TMyMessageForm form;
    form.button_save->setVisible(request.show_save);
    // Without a table of this run there is nothing to save.
    form.button_save->setEnabled(export_information_lines != nullptr);
    form.button_show_export_folder->setVisible(request.show_folder);
    set_memo_text(form.MeInfos, request.text);  // after the buttons: they set the least width
    form.button_ok->setFocus();
    // The result is not used: every way out of this window just closes it.
    rt::ui().show_modal("TMyMessageForm", [&form] { return form.exec(); });
}

bool install_message_window() {
    // Without a real display nothing changes and message_window_installed stays false, so a later
    // uninstall does nothing.
    if (!rt::windows_shown()) return false;
    install_message_form(show_my_message_form);
    message_window_installed = true;
    return true;
}

void uninstall_message_window() {
    // std::exchange reads the flag and clears it in one step, so a second call does nothing.
    if (!std::exchange(message_window_installed, false)) return;
    install_message_form(nullptr);
}
