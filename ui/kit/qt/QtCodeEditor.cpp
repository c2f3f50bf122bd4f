// The code editor's peer: a plain-text edit placed over the view's rectangle of the window's canvas,
// with our lexer in a syntax highlighter (block state carries comments, strings and dollar bodies from
// line to line), a line-number gutter and the matching-brace highlight.
#include "ui/kit/CodeEditorView.h"
#include "ui/kit/qt/QtInternal.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>

namespace kit::qt {
namespace {

QColor qcolor(Color c, const Appearance& a) {
    Color r = c.resolved(a);
    return QColor::fromRgbF(static_cast<float>(r.red()), static_cast<float>(r.green()), static_cast<float>(r.blue()),
                            static_cast<float>(r.alpha()));
}

class Highlighter final : public QSyntaxHighlighter {
public:
    explicit Highlighter(QTextDocument* doc) : QSyntaxHighlighter(doc) {}
    bool enabled = true;
    code::Lexer lexer{0};
    std::array<QTextCharFormat, code::ColourTypeCount> formats;

    void configure(const CodeEditorSettings& s, bool on, const Appearance& a) {
        bool changed = on != enabled || s.language != lexer.language();
        enabled = on;
        if (s.language != lexer.language()) lexer = code::Lexer(s.language);
        for (int t = 0; t < code::ColourTypeCount; ++t) {
            Color c = s.colours[static_cast<std::size_t>(t)].value_or(CodeEditorSettings::defaultColour(t, a.dark));
            QColor q = qcolor(c, a);
            if (formats[static_cast<std::size_t>(t)].foreground().color() != q) changed = true;
            formats[static_cast<std::size_t>(t)].setForeground(q);
            formats[static_cast<std::size_t>(t)].setProperty(QTextFormat::UserProperty, t);
        }
        if (changed) rehighlight();
    }

protected:
    void highlightBlock(const QString& text) override {
        if (!enabled) return;
        std::string line = text.toStdString();
        int state = previousBlockState();
        auto spans = lexer.colourLine(line, state);
        setCurrentBlockState(state);
        // Spans are in bytes of the line; the block counts UTF-16 units.
        QByteArray bytes = QByteArray::fromStdString(line);
        for (const auto& s : spans) {
            if (s.type == code::CommonColour || s.type == code::OperatorColour) continue;
            int from = QString::fromUtf8(bytes.constData(), static_cast<qsizetype>(s.start)).size();
            int len = QString::fromUtf8(bytes.constData() + s.start, static_cast<qsizetype>(s.length)).size();
            setFormat(from, len, formats[static_cast<std::size_t>(s.type)]);
        }
    }
};

class Editor;

class Gutter final : public QWidget {
public:
    explicit Gutter(Editor* e);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Editor* editor_;
};

class Editor final : public QPlainTextEdit {
public:
    Editor(QWidget* parent, std::weak_ptr<CodeEditorView> view) : QPlainTextEdit(parent), view_(std::move(view)) {
        highlighter = new Highlighter(document());
        gutter = new Gutter(this);
        connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateMargins(); });
        connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& r, int dy) {
            if (dy != 0) gutter->scroll(0, dy);
            else gutter->update(0, r.y(), gutter->width(), r.height());
        });
        connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { matchBraces(); });
        connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
            if (settingText_ || (removed == 0 && added == 0)) return;
            if (auto v = view_.lock()) v->peerTextDidChange();
        });
        updateMargins();
    }

    int gutterWidth() const {
        if (!showLineNumbers) return 0;
        int digits = QString::number(std::max(1, blockCount())).size();
        return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(2, digits);
    }
    void updateMargins() {
        setViewportMargins(gutterWidth(), 0, 0, 0);
        gutter->setVisible(showLineNumbers);
    }
    void paintGutter(QPaintEvent* e) {
        QPainter p(gutter);
        p.fillRect(e->rect(), palette().color(QPalette::Window));
        p.setPen(palette().color(QPalette::PlaceholderText));
        QTextBlock block = firstVisibleBlock();
        int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
        while (block.isValid() && top <= e->rect().bottom()) {
            int height = qRound(blockBoundingRect(block).height());
            if (block.isVisible())
                p.drawText(0, top, gutter->width() - 4, fontMetrics().height(), Qt::AlignRight, QString::number(block.blockNumber() + 1));
            top += height;
            block = block.next();
        }
    }

    void matchBraces() {
        braces.clear();
        QList<QTextEdit::ExtraSelection> marks;
        if (braceHighlight) {
            QString text = document()->toPlainText();
            int pos = textCursor().position();
            auto match = [&](int at) -> int {
                if (at < 0 || at >= text.size()) return -1;
                static const QString opens = QStringLiteral("([{"), closes = QStringLiteral(")]}");
                QChar c = text.at(at);
                int o = opens.indexOf(c), k = closes.indexOf(c);
                if (o < 0 && k < 0) return -1;
                int step = o >= 0 ? 1 : -1;
                QChar self = c, other = o >= 0 ? closes.at(o) : opens.at(k);
                int depth = 0;
                // Far enough for any script a person reads; a brace without a partner is not marked.
                for (int i = at, n = 0; i >= 0 && i < text.size() && n < 200000; i += step, ++n) {
                    if (text.at(i) == self) ++depth;
                    else if (text.at(i) == other && --depth == 0) return i;
                }
                return -1;
            };
            for (int at : {pos, pos - 1}) {
                int other = match(at);
                if (other < 0) continue;
                for (int p : {at, other}) {
                    QTextEdit::ExtraSelection sel;
                    sel.cursor = QTextCursor(document());
                    sel.cursor.setPosition(p);
                    sel.cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
                    sel.format.setBackground(QColor(255, 220, 120, 160));
                    marks.append(sel);
                    braces.push_back(static_cast<std::size_t>(p));
                }
                break;
            }
        }
        setExtraSelections(marks);
    }

    void setTextQuietly(const QString& text) {
        settingText_ = true;
        setPlainText(text);
        settingText_ = false;
        matchBraces();
    }

    Highlighter* highlighter;
    Gutter* gutter;
    bool showLineNumbers = true;
    bool braceHighlight = true;
    std::vector<std::size_t> braces;

protected:
    void resizeEvent(QResizeEvent* e) override {
        QPlainTextEdit::resizeEvent(e);
        QRect cr = contentsRect();
        gutter->setGeometry(QRect(cr.left(), cr.top(), gutterWidth(), cr.height()));
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        auto v = view_.lock();
        auto w = v ? v->window() : nullptr;
        QWidget* top = w ? peerWidget(*w) : nullptr;
        if (!v || top == nullptr) return;
        QPoint at = mapTo(top, e->pos());
        v->peerContextMenuRequested(Point{static_cast<double>(at.x()), static_cast<double>(top->height() - at.y())});
    }

private:
    std::weak_ptr<CodeEditorView> view_;
    bool settingText_ = false;
};

Gutter::Gutter(Editor* e) : QWidget(e), editor_(e) {}
QSize Gutter::sizeHint() const { return QSize(editor_->gutterWidth(), 0); }
void Gutter::paintEvent(QPaintEvent* e) { editor_->paintGutter(e); }

class QtCodeEditorPeer final : public CodeEditorPeer {
public:
    QtCodeEditorPeer(QWidget* top, const std::shared_ptr<CodeEditorView>& view) : top_(top), editor_(new Editor(top, view)) {
        editor_->show();
    }
    ~QtCodeEditorPeer() override {
        if (editor_) {
            editor_->hide();
            editor_->deleteLater();
        }
    }

    void setDisplayText(const std::string& text) override {
        if (editor_) editor_->setTextQuietly(QString::fromStdString(text));
    }
    std::string displayText() const override { return editor_ ? editor_->toPlainText().toStdString() : std::string(); }
    void setSelection(std::size_t start, std::size_t length) override {
        if (!editor_) return;
        QTextCursor c(editor_->document());
        int end = static_cast<int>(std::min<std::size_t>(start + length, static_cast<std::size_t>(editor_->document()->characterCount() - 1)));
        c.setPosition(std::min(static_cast<int>(start), end));
        c.setPosition(end, QTextCursor::KeepAnchor);
        editor_->setTextCursor(c);
    }
    std::pair<std::size_t, std::size_t> selection() const override {
        if (!editor_) return {0, 0};
        QTextCursor c = editor_->textCursor();
        return {static_cast<std::size_t>(c.selectionStart()), static_cast<std::size_t>(c.selectionEnd() - c.selectionStart())};
    }
    void applySettings(const CodeEditorSettings& s, std::size_t textBytes) override {
        if (!editor_) return;
        Appearance a = Appearance::current();
        editor_->setReadOnly(!s.editable);
        editor_->setLineWrapMode(s.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        QFont font(QString::fromStdString(s.font.family));
        font.setStyleHint(QFont::Monospace);
        font.setPointSizeF(s.font.pointSize > 0 ? s.font.pointSize : 12);
        editor_->setFont(font);
        editor_->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * s.tabWidth);
        QPalette pal = editor_->palette();
        pal.setColor(QPalette::Base, qcolor(s.background.value_or(Color::controlBackgroundColor()), a));
        pal.setColor(QPalette::Text, qcolor(CodeEditorSettings::defaultColour(code::CommonColour, a.dark), a));
        editor_->setPalette(pal);
        editor_->showLineNumbers = s.showLineNumbers;
        editor_->braceHighlight = s.braceHighlight;
        editor_->updateMargins();
        editor_->highlighter->configure(s, s.coloursApplyTo(textBytes), a);
        editor_->matchBraces();
    }
    void setFrameInWindow(Rect r) override {
        if (!editor_ || !top_) return;
        QWidget* canvas = editor_->parentWidget();
        // Window coordinates are the canvas's, counted up from its bottom.
        QRect g(static_cast<int>(r.minX()), canvas->height() - static_cast<int>(r.maxY()), static_cast<int>(r.size.width),
                static_cast<int>(r.size.height));
        if (editor_->geometry() != g) editor_->setGeometry(g);
    }
    std::optional<int> colourTypeAt(std::size_t position) const override {
        if (!editor_ || !editor_->highlighter->enabled) return std::nullopt;
        QTextBlock block = editor_->document()->findBlock(static_cast<int>(position));
        if (!block.isValid()) return std::nullopt;
        int inBlock = static_cast<int>(position) - block.position();
        for (const auto& range : block.layout()->formats())
            if (inBlock >= range.start && inBlock < range.start + range.length) {
                QVariant t = range.format.property(QTextFormat::UserProperty);
                if (t.isValid()) return t.toInt();
            }
        return std::nullopt;
    }
    std::vector<std::size_t> highlightedBraces() const override { return editor_ ? editor_->braces : std::vector<std::size_t>{}; }
    void performEditAction(const std::string& action) override {
        if (!editor_) return;
        if (action == "copy:") editor_->copy();
        else if (action == "cut:") editor_->cut();
        else if (action == "paste:") editor_->paste();
        else if (action == "selectAll:") editor_->selectAll();
        else if (action == "undo:") editor_->undo();
        else if (action == "redo:") editor_->redo();
    }

private:
    QPointer<QWidget> top_;
    QPointer<Editor> editor_;
};

}  // namespace

std::unique_ptr<CodeEditorPeer> makeCodeEditorPeer(CodeEditorView& view) {
    auto w = view.window();
    QWidget* top = w ? peerWidget(*w) : nullptr;
    QWidget* canvas = top != nullptr ? top->focusProxy() : nullptr;
    if (canvas == nullptr) return nullptr;
    return std::make_unique<QtCodeEditorPeer>(canvas, view.self<CodeEditorView>());
}

}  // namespace kit::qt
