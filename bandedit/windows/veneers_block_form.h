#pragma once
// The docked window "Veneers": the block frame over the whole form.
#include "bandedit/windows/dockable_form.h"
#include "bandedit/windows/veneers_block_frame.h"

class TVeneersBlockForm : public TDockableForm {
    Q_OBJECT
public:
    explicit TVeneersBlockForm(IApplication* application);

    TVeneersBlockFrame* frame() const { return _veneers_block_frame; }

private:
    TVeneersBlockFrame* _veneers_block_frame;
};
