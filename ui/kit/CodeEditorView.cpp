#include "ui/kit/CodeEditorView.h"

#include "ui/kit/Backend.h"
#include "ui/kit/Queues.h"
#include "ui/kit/Window.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kit {
namespace {

// File loads run one after another off the main thread.
std::shared_ptr<OperationQueue> loadQueue() {
    static auto queue = OperationQueue::makeThreadPool(1);
    return queue;
}

// Reads at most maxBytes of a regular file; nothing for anything else (a FIFO, a device, a folder) or
// when it cannot be read. Never waits for a writer.
std::optional<std::string> readPrefix(const std::string& path, std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    out.resize(std::min<std::size_t>(maxBytes, static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1));
    std::size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(std::min(got, maxBytes));
    return out;
}

// As the platform decodes UTF-8: the bytes cut at a character boundary, and nothing when they are not UTF-8.
std::optional<std::string> decodeUTF8(std::string bytes) {
    // A character cut by the limit is dropped whole.
    std::size_t k = bytes.size();
    std::size_t lead = k;
    while (lead > 0 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80 && k - lead < 3) --lead;
    if (lead > 0) {
        auto c = static_cast<unsigned char>(bytes[lead - 1]);
        std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (c >= 0xC0 && (k - (lead - 1)) < need) bytes.resize(lead - 1);
    }
    if (!code::isValidUTF8(bytes)) return std::nullopt;
    return bytes;
}

}  // namespace

Color CodeEditorSettings::defaultColour(int type, bool dark) {
    switch (type) {
        case code::CommentColour: return dark ? Color(0.45, 0.62, 0.45) : Color(0.2, 0.5, 0.2);
        case code::NumberColour: return dark ? Color(0.82, 0.6, 0.95) : Color(0.5, 0.2, 0.7);
        case code::StringColour: return dark ? Color(0.95, 0.6, 0.45) : Color(0.75, 0.15, 0.1);
        case code::KeywordColour: return dark ? Color(0.45, 0.7, 1.0) : Color(0.05, 0.25, 0.8);
        default: return Color::textColor();
    }
}

CodeEditorView::~CodeEditorView() = default;

void CodeEditorView::change(const std::function<void()>& fn) {
    fn();
    if (peer_) peer_->applySettings(settings_, text_.size());
}

void CodeEditorView::showText(std::string text) {
    text_ = std::move(text);
    index_.reset(text_);
    selection_ = ByteRange{};
    if (peer_) {
        peer_->applySettings(settings_, text_.size());
        peer_->setDisplayText(index_.displayText());
    }
}

void CodeEditorView::setText(const std::string& text) {
    ++generation_;
    showText(code::sanitizeUTF8(text));
}

void CodeEditorView::setSelectedCStringRange(ByteRange range) {
    std::size_t start = std::min(range.location, text_.size());
    std::size_t end = range.length > text_.size() - start ? text_.size() : start + range.length;
    std::size_t u16Start = index_.utf16OfUTF8(start), u16End = index_.utf16OfUTF8(end);
    selection_ = ByteRange{index_.utf8OfUTF16(u16Start), index_.utf8OfUTF16(u16End) - index_.utf8OfUTF16(u16Start)};
    if (peer_) peer_->setSelection(u16Start, u16End - u16Start);
}

ByteRange CodeEditorView::selectedCStringRange() const {
    if (!peer_) return selection_;
    auto [start, length] = peer_->selection();
    std::size_t a = index_.utf8OfUTF16(start), b = index_.utf8OfUTF16(start + length);
    return ByteRange{a, b - a};
}

void CodeEditorView::setLanguage(int language) {
    change([&] { settings_.language = language >= 0 && language < code::LanguageCount ? language : 0; });
}

void CodeEditorView::setSyntaxColor(Color colour, int colourType) {
    if (colourType >= 0 && colourType < code::ColourTypeCount) pendingColours_[static_cast<std::size_t>(colourType)] = colour;
}

void CodeEditorView::reloadColors() {
    change([&] {
        for (std::size_t t = 0; t < pendingColours_.size(); ++t)
            if (pendingColours_[t]) settings_.colours[t] = pendingColours_[t];
    });
}

void CodeEditorView::beautify() {
    if (!settings_.editable) return;
    std::string pretty = code::beautify(text_, settings_.language);
    if (pretty == text_) return;
    showText(std::move(pretty));
}

void CodeEditorView::loadFile(const std::string& path, bool asynchronous, std::size_t maxBytes, std::function<void(bool)> completion) {
    unsigned long long generation = ++generation_;
    std::weak_ptr<CodeEditorView> me = weakSelf<CodeEditorView>();
    auto finish = [me, generation, completion](std::optional<std::string> bytes) {
        auto view = me.lock();
        // A later text or load, or a view that is gone, drops this result.
        if (!view || view->generation_ != generation) return;
        std::optional<std::string> text = bytes ? decodeUTF8(std::move(*bytes)) : std::nullopt;
        view->showText(text.value_or(std::string()));
        if (completion) completion(text.has_value());
    };
    if (!asynchronous) return finish(readPrefix(path, maxBytes));
    loadQueue()->addOperation([path, maxBytes, finish] {
        auto bytes = readPrefix(path, maxBytes);
        MainQueue::async([finish, bytes = std::move(bytes)]() mutable { finish(std::move(bytes)); });
    });
}

std::shared_ptr<Menu> CodeEditorView::contextMenu() {
    auto menu = make<Menu>("editor");
    auto me = self<Responder>();
    for (auto [title, action] : {std::pair{"Undo", "undo:"}, std::pair{"Redo", "redo:"}, std::pair{"", ""}, std::pair{"Cut", "cut:"},
                                 std::pair{"Copy", "copy:"}, std::pair{"Paste", "paste:"}, std::pair{"", ""},
                                 std::pair{"Select All", "selectAll:"}}) {
        if (*title == '\0') menu->addItem(MenuItem::separatorItem());
        else menu->addItemWithTitle(title, action, "", 0, me);
    }
    if (auto d = delegate())
        if (auto answer = d->codeEditorViewMenuWillOpen(*this, menu)) return *answer;
    return menu;
}

bool CodeEditorView::respondsTo(const Selector& sel) const {
    const std::string& n = sel.name();
    if (n == "copy:" || n == "selectAll:") return true;
    if (n == "cut:" || n == "paste:" || n == "undo:" || n == "redo:") return settings_.editable;
    return View::respondsTo(sel);
}

bool CodeEditorView::perform(const Selector& sel, const std::shared_ptr<Object>& sender) {
    if (!respondsTo(sel) || View::respondsTo(sel)) return View::perform(sel, sender);
    if (peer_) peer_->performEditAction(sel.name());
    return true;
}

std::optional<int> CodeEditorView::colourTypeAtByte(std::size_t byteOffset) const {
    if (!peer_) return std::nullopt;
    return peer_->colourTypeAt(index_.utf16OfUTF8(byteOffset));
}

std::vector<std::size_t> CodeEditorView::highlightedBraceBytes() const {
    std::vector<std::size_t> out;
    if (peer_)
        for (std::size_t p : peer_->highlightedBraces()) out.push_back(index_.utf8OfUTF16(p));
    return out;
}

void CodeEditorView::peerTextDidChange() {
    if (!peer_) return;
    ++generation_;
    text_ = peer_->displayText();
    index_.reset(text_);
}

void CodeEditorView::peerContextMenuRequested(Point inWindow) {
    auto menu = contextMenu();
    if (menu) Menu::popUpContextMenu(menu, window(), inWindow);
}

void CodeEditorView::syncPeer() {
    if (!peer_) return;
    peer_->setFrameInWindow(convertRectToView(bounds(), nullptr));
}

void CodeEditorView::draw(Rect, GraphicsContext&) {
    // The peer draws the text; it is made once the window is on the screen.
    if (!peer_ && window() && backend() != nullptr) {
        peer_ = backend()->makeCodeEditorPeer(*this);
        if (peer_) {
            peer_->applySettings(settings_, text_.size());
            peer_->setDisplayText(index_.displayText());
            setSelectedCStringRange(selection_);
        }
    }
    syncPeer();
}

void CodeEditorView::viewDidMoveToWindow() {
    View::viewDidMoveToWindow();
    peer_.reset();  // made again in the new window
    setNeedsDisplay();
}

void CodeEditorView::setFrame(Rect frame) {
    View::setFrame(frame);
    syncPeer();
}

}  // namespace kit
