// The editor view the pages that show SQL embed: the kit's code editor under the names the pages call,
// with a delegate that sees the context menu before it opens.
#pragma once

#include "ui/kit/CodeEditorView.h"

class QEEditorView;

class QEEditorViewDelegate : public kit::CodeEditorViewDelegate {
public:
    // The menu to show (null: none); the editor's own menu is given.
    virtual std::shared_ptr<kit::Menu> editorViewContextMenuWillShow(QEEditorView& editor, const std::shared_ptr<kit::Menu>& menu) = 0;

private:
    std::optional<std::shared_ptr<kit::Menu>> codeEditorViewMenuWillOpen(kit::CodeEditorView& view,
                                                                         const std::shared_ptr<kit::Menu>& menu) final;
};

class QEEditorView : public kit::CodeEditorView {
public:
    using kit::CodeEditorView::CodeEditorView;

    std::shared_ptr<QEEditorViewDelegate> delegate() const {
        return std::dynamic_pointer_cast<QEEditorViewDelegate>(kit::CodeEditorView::delegate());
    }
    void setDelegate(const std::shared_ptr<QEEditorViewDelegate>& d) { kit::CodeEditorView::setDelegate(d); }
};
