/*
 * Builds the docked "Veneers" window: the block frame, parented to the form and given the
 * application, fills it with no margins.
 */
#include "bandedit/windows/veneers_block_form.h"

#include <QVBoxLayout>

TVeneersBlockForm::TVeneersBlockForm(IApplication* application)
    : TDockableForm(application, QStringLiteral("Veneers")), _veneers_block_frame(new TVeneersBlockFrame(this)) {
    setObjectName("TVeneersBlockForm");
    _veneers_block_frame->set_application(application);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_veneers_block_frame);
}
