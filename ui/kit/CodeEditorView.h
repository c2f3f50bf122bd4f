// The code editor view: a script shown with colouring by language, line numbers, word wrap, brace
// highlight and a byte-offset layer (UTF-8 byte ranges of the text against the editor's positions).
// The backend shows it through a peer; without one the view keeps its text and settings alone.
#pragma once

#include "ui/kit/CodeText.h"
#include "ui/kit/Menu.h"
#include "ui/kit/View.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace kit {

class CodeEditorView;

struct Font {
    std::string family;
    double pointSize = 12;
    friend bool operator==(const Font&, const Font&) = default;
};

// A byte range of the text: location and length in UTF-8 bytes.
struct ByteRange {
    std::size_t location = 0, length = 0;
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

struct CodeEditorSettings {
    int language = 0;
    bool editable = true;
    bool wordWrap = true;
    bool showLineNumbers = true;
    bool braceHighlight = true;
    bool syntaxHighlight = true;
    bool autoComplete = false;  // kept for the SQL editor
    int tabWidth = 4;
    Font font{"Monospace", 12};
    std::optional<Color> background;
    std::size_t syntaxHighlightSizeLimit = 2 * 1024 * 1024;
    std::array<std::optional<Color>, code::ColourTypeCount> colours;
    // The colour of a type when none was set, for a light or a dark appearance.
    static Color defaultColour(int type, bool dark);
    // Whether colouring applies to a text of this many bytes.
    bool coloursApplyTo(std::size_t bytes) const { return syntaxHighlight && bytes <= syntaxHighlightSizeLimit; }
};

// What the backend shows a code editor with.
class CodeEditorPeer {
public:
    virtual ~CodeEditorPeer() = default;
    // The text as the editor shows it (lines joined by "\n").
    virtual void setDisplayText(const std::string& text) = 0;
    virtual std::string displayText() const = 0;
    virtual void setSelection(std::size_t utf16Start, std::size_t utf16Length) = 0;
    virtual std::pair<std::size_t, std::size_t> selection() const = 0;
    virtual void applySettings(const CodeEditorSettings& settings, std::size_t textBytes) = 0;
    // Where the view lies in its window (y-up window coordinates).
    virtual void setFrameInWindow(Rect rect) = 0;
    // The colour type the editor gave the character at a position; nothing when uncoloured.
    virtual std::optional<int> colourTypeAt(std::size_t utf16Position) const = 0;
    // The positions of the braces highlighted now.
    virtual std::vector<std::size_t> highlightedBraces() const = 0;
    // "copy:", "cut:", "paste:", "selectAll:", "undo:", "redo:".
    virtual void performEditAction(const std::string& action) = 0;
};

class CodeEditorViewDelegate {
public:
    virtual ~CodeEditorViewDelegate() = default;
    // Before the context menu opens: the menu to show instead (null shows none).
    virtual std::optional<std::shared_ptr<Menu>> codeEditorViewMenuWillOpen(CodeEditorView&, const std::shared_ptr<Menu>&) {
        return std::nullopt;
    }
};

class CodeEditorView : public View {
public:
    using View::View;
    ~CodeEditorView() override;

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    std::size_t cStringLength() const { return text_.size(); }
    // A byte range: a location inside a character snaps to its start, past the end to the end.
    void setSelectedCStringRange(ByteRange range);
    ByteRange selectedCStringRange() const;

    int language() const { return settings_.language; }
    void setLanguage(int language);
    bool isEditable() const { return settings_.editable; }
    void setEditable(bool on) { change([&] { settings_.editable = on; }); }
    bool isWordWrap() const { return settings_.wordWrap; }
    void setWordWrap(bool on) { change([&] { settings_.wordWrap = on; }); }
    bool showLineNumber() const { return settings_.showLineNumbers; }
    void setShowLineNumber(bool on) { change([&] { settings_.showLineNumbers = on; }); }
    bool isBraceHighlightEnabled() const { return settings_.braceHighlight; }
    void setBraceHighlightEnabled(bool on) { change([&] { settings_.braceHighlight = on; }); }
    bool isSyntaxHighlightEnabled() const { return settings_.syntaxHighlight; }
    void setSyntaxHighlightEnabled(bool on) { change([&] { settings_.syntaxHighlight = on; }); }
    void setTabWidth(int width) { change([&] { settings_.tabWidth = std::max(1, width); }); }
    int tabWidth() const { return settings_.tabWidth; }
    void setFont(Font font) { change([&] { settings_.font = std::move(font); }); }
    const Font& font() const { return settings_.font; }
    void setBackgroundColor(Color colour) { change([&] { settings_.background = colour; }); }
    void setSyntaxHighlightSizeLimit(std::size_t bytes) { change([&] { settings_.syntaxHighlightSizeLimit = bytes; }); }
    std::size_t syntaxHighlightSizeLimit() const { return settings_.syntaxHighlightSizeLimit; }
    void setAutoCompleteEnabled(bool on) { settings_.autoComplete = on; }
    bool isAutoCompleteEnabled() const { return settings_.autoComplete; }
    // Colours wait for reloadColors.
    void setSyntaxColor(Color colour, int colourType);
    void reloadColors();
    const CodeEditorSettings& settings() const { return settings_; }

    // Re-spaces the text and upper-cases its keywords; strings, quoted names, comments and bodies stay.
    void beautify();

    // Shows at most the first maxBytes bytes of a regular file (cut at a character boundary; text that is
    // not UTF-8 shows nothing), read in the background when asked. A result that arrives after the view
    // went away, or after a later setText or load, is dropped. The handler gets whether the text was shown.
    void loadFile(const std::string& path, bool asynchronous, std::size_t maxBytes, std::function<void(bool)> completion = nullptr);

    std::shared_ptr<CodeEditorViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<CodeEditorViewDelegate>& d) { delegate_ = d; }
    // The menu the editor offers; the delegate may replace it. Null: no menu opens.
    std::shared_ptr<Menu> contextMenu();

    // The editor's byte-offset layer.
    const code::TextIndex& textIndex() const { return index_; }
    // The peer's answers, when one shows the view.
    std::optional<int> colourTypeAtByte(std::size_t byteOffset) const;
    std::vector<std::size_t> highlightedBraceBytes() const;
    bool hasPeer() const { return peer_ != nullptr; }

    // From the peer: the person edited the text; a context menu is asked for at a window point.
    void peerTextDidChange();
    void peerContextMenuRequested(Point inWindow);

    bool respondsTo(const Selector& sel) const override;
    bool perform(const Selector& sel, const std::shared_ptr<Object>& sender) override;
    void draw(Rect dirty, GraphicsContext& context) override;
    void viewDidMoveToWindow() override;
    void setFrame(Rect frame) override;

private:
    void change(const std::function<void()>& fn);
    void showText(std::string text);
    void syncPeer();

    std::string text_;
    code::TextIndex index_;
    ByteRange selection_;
    CodeEditorSettings settings_;
    std::array<std::optional<Color>, code::ColourTypeCount> pendingColours_;
    std::weak_ptr<CodeEditorViewDelegate> delegate_;
    std::unique_ptr<CodeEditorPeer> peer_;
    unsigned long long generation_ = 0;  // every setText or load moves it on
};

}  // namespace kit
