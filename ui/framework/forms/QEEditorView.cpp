#include "ui/framework/forms/QEEditorView.h"

std::optional<std::shared_ptr<kit::Menu>> QEEditorViewDelegate::codeEditorViewMenuWillOpen(kit::CodeEditorView& view,
                                                                                           const std::shared_ptr<kit::Menu>& menu) {
    auto* editor = dynamic_cast<QEEditorView*>(&view);
    if (editor == nullptr) return std::nullopt;
    return editorViewContextMenuWillShow(*editor, menu);
}
