// The engine's XML document over the XML library's in-place tree, with the engine's own printer
// (the library's output format plus the tab escape).
#include "engine/formats/COXml.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/runtime/COBuffer.h"

using XmlNode = rapidxml::xml_node<char>;
using XmlAttribute = rapidxml::xml_attribute<char>;

struct COXml::Impl {
    rapidxml::xml_document<char> doc;
};

namespace {

XmlNode* nodeOf(COXmlNodeSlot* slot) { return reinterpret_cast<XmlNode*>(slot); }
COXmlNodeSlot* slotOf(XmlNode* node) { return reinterpret_cast<COXmlNodeSlot*>(node); }
XmlAttribute* attrOf(COXmlAttributeSlot* slot) { return reinterpret_cast<XmlAttribute*>(slot); }
COXmlAttributeSlot* slotOf(XmlAttribute* attr) { return reinterpret_cast<COXmlAttributeSlot*>(attr); }

std::string textOf(const char* data, std::size_t size) { return size ? std::string(data, size) : std::string(); }

bool isSpace(char c) { return rapidxml::internal::lookup_tables<0>::lookup_whitespace[static_cast<unsigned char>(c)]; }
bool isNameChar(char c) { return rapidxml::internal::lookup_tables<0>::lookup_node_name[static_cast<unsigned char>(c)]; }
bool isAttributeNameChar(char c) {
    return rapidxml::internal::lookup_tables<0>::lookup_attribute_name[static_cast<unsigned char>(c)];
}

void skipSpace(const char*& p) {
    while (isSpace(*p)) ++p;
}

// Moves past the first `end` at or after p; false when the text ends first.
bool skipPast(const char*& p, const char* end) {
    const char* found = std::strstr(p, end);
    if (!found) return false;
    p = found + std::strlen(end);
    return true;
}

// The attributes of an element or declaration, as the parser reads them; false where the parser gives up.
bool skipAttributes(const char*& p) {
    while (isAttributeNameChar(*p)) {
        ++p;
        while (isAttributeNameChar(*p)) ++p;
        skipSpace(p);
        if (*p != '=') return false;
        ++p;
        skipSpace(p);
        const char quote = *p;
        if (quote != '\'' && quote != '"') return false;
        ++p;
        while (*p && *p != quote) ++p;
        if (*p != quote) return false;
        ++p;
        skipSpace(p);
    }
    return true;
}

enum class Step { Leaf, Opened, Stop };

// One node after its "<", read the way the library's parser reads it: Opened for an element whose content
// follows, Leaf for any node that is complete, Stop where the parser would give up on the text.
Step skipNode(const char*& p) {
    if (*p == '?') {
        ++p;
        if ((p[0] == 'x' || p[0] == 'X') && (p[1] == 'm' || p[1] == 'M') && (p[2] == 'l' || p[2] == 'L') &&
            isSpace(p[3])) {
            p += 4;
            skipSpace(p);
            if (!skipAttributes(p) || p[0] != '?' || p[1] != '>') return Step::Stop;
            p += 2;
            return Step::Leaf;
        }
        const char* name = p;
        while (isNameChar(*p)) ++p;
        if (p == name) return Step::Stop;
        return skipPast(p, "?>") ? Step::Leaf : Step::Stop;
    }
    if (*p == '!') {
        if (p[1] == '-' && p[2] == '-') {
            p += 3;
            return skipPast(p, "-->") ? Step::Leaf : Step::Stop;
        }
        if (std::strncmp(p + 1, "[CDATA[", 7) == 0) {
            p += 8;
            return skipPast(p, "]]>") ? Step::Leaf : Step::Stop;
        }
        if (std::strncmp(p + 1, "DOCTYPE", 7) == 0 && isSpace(p[8])) {
            p += 9;
            while (*p != '>') {
                if (*p == '\0') return Step::Stop;
                if (*p++ != '[') continue;
                for (int depth = 1; depth > 0; ++p) {
                    if (*p == '\0') return Step::Stop;
                    if (*p == '[') ++depth;
                    if (*p == ']') --depth;
                }
            }
            ++p;
            return Step::Leaf;
        }
        // Any other "<!" node is skipped to the first ">".
        ++p;
        return skipPast(p, ">") ? Step::Leaf : Step::Stop;
    }
    const char* name = p;
    while (isNameChar(*p)) ++p;
    if (p == name) return Step::Stop;
    skipSpace(p);
    if (!skipAttributes(p)) return Step::Stop;
    if (*p == '>') {
        ++p;
        return Step::Opened;
    }
    if (p[0] == '/' && p[1] == '>') {
        p += 2;
        return Step::Leaf;
    }
    return Step::Stop;
}

// Walks the text the way the library's recursive parser does, counting the element nesting as that parser
// would reach it, so that the parser is never handed a text deep enough to exhaust the stack. False when the
// nesting passes the limit; where the parser would give up on the text, the walk ends with true.
bool nestingWithin(const char* p, unsigned limit) {
    if (static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB &&
        static_cast<unsigned char>(p[2]) == 0xBF)
        p += 3;
    unsigned depth = 0;
    for (;;) {
        if (depth == 0) {
            skipSpace(p);
            if (*p != '<') return true;
        } else {
            skipSpace(p);
            if (*p == '\0') return true;
            if (*p != '<') {
                while (*p && *p != '<') ++p;  // text
                continue;
            }
            if (p[1] == '/') {
                p += 2;
                while (isNameChar(*p)) ++p;
                skipSpace(p);
                if (*p != '>') return true;
                ++p;
                --depth;
                continue;
            }
        }
        ++p;
        const Step step = skipNode(p);
        if (step == Step::Stop) return true;
        if (step == Step::Opened && ++depth > limit) return false;
    }
}

// True when the document holds an element: a text of only blanks, declarations or comments is no document.
bool holdsElement(const XmlNode* document) {
    for (const XmlNode* n = document->first_node(); n; n = n->next_sibling())
        if (n->type() == rapidxml::node_element) return true;
    return false;
}

bool holdsNul(const char* text, std::size_t size) { return size > 0 && std::memchr(text, '\0', size) != nullptr; }

// True when a character reference ("&#0;", "&#;") put a NUL byte into a name or value: XML has no such
// character, and the text would end there when it is read back.
bool holdsNulCharacter(XmlNode* document) {
    XmlNode* n = document->first_node();
    while (n) {
        if (holdsNul(n->name(), n->name_size()) || holdsNul(n->value(), n->value_size())) return true;
        for (XmlAttribute* a = n->first_attribute(); a; a = a->next_attribute())
            if (holdsNul(a->name(), a->name_size()) || holdsNul(a->value(), a->value_size())) return true;
        // Depth first without recursion: down, else along, else up and along.
        if (n->first_node()) {
            n = n->first_node();
            continue;
        }
        while (n && n != document && !n->next_sibling()) n = n->parent();
        n = (n && n != document) ? n->next_sibling() : nullptr;
    }
    return false;
}

// True when `candidate` is `node` or one of its ancestors: attaching it below `node` would make
// a cycle.
bool isSelfOrAncestor(const XmlNode* candidate, const XmlNode* node) {
    for (const XmlNode* n = node; n; n = n->parent())
        if (n == candidate) return true;
    return false;
}

class Printer {
public:
    explicit Printer(bool pretty) : pretty_(pretty) {}

    void node(const XmlNode* n, int level) {
        switch (n->type()) {
            case rapidxml::node_document:
                children(n, level);
                break;
            case rapidxml::node_element:
                element(n, level);
                break;
            case rapidxml::node_data:
                indent(level);
                text(n->value(), n->value_size());
                break;
            case rapidxml::node_cdata:
                indent(level);
                wrapped("<![CDATA[", n->value(), n->value_size(), "]]>");
                break;
            case rapidxml::node_comment:
                indent(level);
                wrapped("<!--", n->value(), n->value_size(), "-->");
                break;
            case rapidxml::node_declaration:
                indent(level);
                out_ += "<?xml";
                attributes(n);
                // "<?xml?>" would read back as a processing instruction named "xml".
                out_ += n->first_attribute() ? "?>" : " ?>";
                break;
            case rapidxml::node_doctype:
                indent(level);
                wrapped("<!DOCTYPE ", n->value(), n->value_size(), ">");
                break;
            case rapidxml::node_pi:
                indent(level);
                out_ += "<?";
                out_.append(n->name(), n->name_size());
                // A blank only where the value would otherwise run into the name: an instruction named "xml"
                // never turns into a declaration when it is read back.
                if (n->value_size() > 0 && isNameChar(n->value()[0])) out_ += ' ';
                out_.append(n->value(), n->value_size());
                out_ += "?>";
                break;
        }
        if (pretty_) out_ += '\n';
    }

    std::string take() { return std::move(out_); }

private:
    void children(const XmlNode* n, int level) {
        for (const XmlNode* c = n->first_node(); c; c = c->next_sibling()) node(c, level);
    }

    void element(const XmlNode* n, int level) {
        indent(level);
        out_ += '<';
        out_.append(n->name(), n->name_size());
        attributes(n);
        const XmlNode* child = n->first_node();
        if (n->value_size() == 0 && !child) {
            out_ += "/>";
            return;
        }
        out_ += '>';
        if (!child) {
            text(n->value(), n->value_size());
        } else if (!child->next_sibling() && child->type() == rapidxml::node_data) {
            text(child->value(), child->value_size());
        } else {
            if (pretty_) out_ += '\n';
            children(n, level + 1);
            indent(level);
        }
        out_ += "</";
        out_.append(n->name(), n->name_size());
        out_ += '>';
    }

    void attributes(const XmlNode* n) {
        for (const XmlAttribute* a = n->first_attribute(); a; a = a->next_attribute()) {
            out_ += ' ';
            out_.append(a->name(), a->name_size());
            out_ += '=';
            const bool hasDoubleQuote = std::memchr(a->value(), '"', a->value_size()) != nullptr;
            const char delimiter = hasDoubleQuote ? '\'' : '"';
            out_ += delimiter;
            escaped(a->value(), a->value_size(), hasDoubleQuote ? '"' : '\'');
            out_ += delimiter;
        }
    }

    // Text of an element. Text of blanks only would be dropped as insignificant when read back, so its first
    // blank is written as a character reference.
    void text(const char* s, std::size_t n) {
        if (n > 0 && std::all_of(s, s + n, [](char c) { return isSpace(c); })) {
            out_ += "&#" + std::to_string(static_cast<int>(static_cast<unsigned char>(s[0]))) + ";";
            ++s;
            --n;
        }
        escaped(s, n, 0);
    }

    // `keep` is the one quote character written as it is (the one that is not the delimiter).
    void escaped(const char* s, std::size_t n, char keep) {
        for (std::size_t i = 0; i < n; ++i) {
            const char c = s[i];
            if (keep && c == keep) {
                out_ += c;
                continue;
            }
            switch (c) {
                case '<':
                    out_ += "&lt;";
                    break;
                case '>':
                    out_ += "&gt;";
                    break;
                case '\'':
                    out_ += "&apos;";
                    break;
                case '"':
                    out_ += "&quot;";
                    break;
                case '&':
                    out_ += "&amp;";
                    break;
                case '\t':
                    out_ += "&#9;";
                    break;
                default:
                    out_ += c;
            }
        }
    }

    void wrapped(const char* open, const char* s, std::size_t n, const char* close) {
        out_ += open;
        out_.append(s, n);
        out_ += close;
    }

    void indent(int level) {
        if (pretty_) out_.append(static_cast<std::size_t>(level), '\t');
    }

    bool pretty_;
    std::string out_;
};

}  // namespace

// ---- COXmlNode ----

COXmlNode::COXmlNode(COXml* xml) : xml_(xml), target_(xml ? xml->newElement() : nullptr) {
    if (xml) xml->nodes_.push_back(this);
}

COXmlNode::COXmlNode(COXml* xml, COXmlNodeSlot* target) : xml_(xml), target_(target) {}

COXml* COXmlNode::getXml() { return xml_; }

std::string COXmlNode::getName() { return textOf(nodeOf(target_)->name(), nodeOf(target_)->name_size()); }

void COXmlNode::setName(const std::string& name) {
    const std::size_t size = std::strlen(name.c_str());
    auto& doc = xml_->impl_->doc;
    nodeOf(target_)->name(size ? doc.allocate_string(name.c_str(), size) : "", size);
}

std::string COXmlNode::getValue() {
    const XmlNode* n = nodeOf(target_);
    const XmlNode* first = n->first_node();
    if (!first) return std::string();
    if (first->type() == rapidxml::node_cdata) return textOf(first->value(), first->value_size());
    return textOf(n->value(), n->value_size());
}

void COXmlNode::setValue(const std::string& value) {
    const std::size_t size = std::strlen(value.c_str());
    auto& doc = xml_->impl_->doc;
    nodeOf(target_)->value(size ? doc.allocate_string(value.c_str(), size) : "", size);
}

int COXmlNode::getType() { return static_cast<int>(nodeOf(target_)->type()); }

void COXmlNode::setType(int type) {
    if (type < 0 || type > 7) type = 1;
    nodeOf(target_)->type(static_cast<rapidxml::node_type>(type));
}

ICOXmlNode* COXmlNode::firstNode() {
    XmlNode* n = nodeOf(target_)->first_node();
    return n ? xml_->nodeHandle(slotOf(n)) : nullptr;
}

ICOXmlNode* COXmlNode::lastNode() {
    XmlNode* n = nodeOf(target_);
    return n->first_node() ? xml_->nodeHandle(slotOf(n->last_node())) : nullptr;
}

ICOXmlNode* COXmlNode::previousSibling() {
    XmlNode* n = nodeOf(target_);
    XmlNode* sibling = n->parent() ? n->previous_sibling() : nullptr;
    return sibling ? xml_->nodeHandle(slotOf(sibling)) : nullptr;
}

ICOXmlNode* COXmlNode::nextSibling() {
    XmlNode* n = nodeOf(target_);
    XmlNode* sibling = n->parent() ? n->next_sibling() : nullptr;
    return sibling ? xml_->nodeHandle(slotOf(sibling)) : nullptr;
}

ICOXmlAttribute* COXmlNode::firstAttribute() {
    XmlAttribute* a = nodeOf(target_)->first_attribute();
    return a ? xml_->attributeHandle(slotOf(a)) : nullptr;
}

ICOXmlAttribute* COXmlNode::lastAttribute() {
    XmlAttribute* a = nodeOf(target_)->last_attribute();
    return a ? xml_->attributeHandle(slotOf(a)) : nullptr;
}

unsigned COXmlNode::nodeCount() {
    unsigned count = 0;
    for (XmlNode* c = nodeOf(target_)->first_node(); c; c = c->next_sibling()) ++count;
    return count;
}

unsigned COXmlNode::attributeCount() {
    unsigned count = 0;
    for (XmlAttribute* a = nodeOf(target_)->first_attribute(); a; a = a->next_attribute()) ++count;
    return count;
}

ICOXmlNode* COXmlNode::findNode(const std::string& name) {
    for (XmlNode* c = nodeOf(target_)->first_node(); c; c = c->next_sibling())
        if (textOf(c->name(), c->name_size()) == name) return xml_->nodeHandle(slotOf(c));
    return nullptr;
}

ICOXmlAttribute* COXmlNode::findAttribute(const std::string& name) {
    for (XmlAttribute* a = nodeOf(target_)->first_attribute(); a; a = a->next_attribute())
        if (textOf(a->name(), a->name_size()) == name) return xml_->attributeHandle(slotOf(a));
    return nullptr;
}

void COXmlNode::appendNode(ICOXmlNode* node) { insertNode(nullptr, node); }

ICOXmlNode* COXmlNode::appendNewNode() { return insertNode(nullptr, new COXmlNode(xml_)); }

void COXmlNode::prependNode(ICOXmlNode* node) {
    XmlNode* first = nodeOf(target_)->first_node();
    insertNode(first ? xml_->nodeHandle(slotOf(first)) : nullptr, node);
}

ICOXmlNode* COXmlNode::prependNewNode() {
    auto* node = new COXmlNode(xml_);
    prependNode(node);
    return node;
}

ICOXmlNode* COXmlNode::insertNode(ICOXmlNode* position, ICOXmlNode* node) {
    auto* handle = dynamic_cast<COXmlNode*>(node);
    if (!handle || handle->xml_ != xml_) return nullptr;
    XmlNode* self = nodeOf(target_);
    XmlNode* child = nodeOf(handle->target_);
    if (child->parent() || child->type() == rapidxml::node_document || isSelfOrAncestor(child, self)) return nullptr;
    XmlNode* where = nullptr;
    if (position) {
        auto* pos = dynamic_cast<COXmlNode*>(position);
        if (!pos || pos->xml_ != xml_ || nodeOf(pos->target_)->parent() != self) return nullptr;
        where = nodeOf(pos->target_);
    }
    self->insert_node(where, child);
    return handle;
}

ICOXmlNode* COXmlNode::insertNewNode(ICOXmlNode* position) {
    auto* node = new COXmlNode(xml_);
    insertNode(position, node);
    return node;
}

void COXmlNode::appendAttribute(ICOXmlAttribute* attribute) { insertAttribute(nullptr, attribute); }

ICOXmlAttribute* COXmlNode::appendNewAttribute() { return insertAttribute(nullptr, new COXmlAttribute(xml_)); }

void COXmlNode::prependAttribute(ICOXmlAttribute* attribute) {
    XmlAttribute* first = nodeOf(target_)->first_attribute();
    insertAttribute(first ? xml_->attributeHandle(slotOf(first)) : nullptr, attribute);
}

ICOXmlAttribute* COXmlNode::prependNewAttribute() {
    auto* attribute = new COXmlAttribute(xml_);
    prependAttribute(attribute);
    return attribute;
}

ICOXmlAttribute* COXmlNode::insertAttribute(ICOXmlAttribute* position, ICOXmlAttribute* attribute) {
    auto* handle = dynamic_cast<COXmlAttribute*>(attribute);
    if (!handle || handle->xml_ != xml_ || attrOf(handle->target_)->parent()) return nullptr;
    XmlNode* self = nodeOf(target_);
    XmlAttribute* where = nullptr;
    if (position) {
        auto* pos = dynamic_cast<COXmlAttribute*>(position);
        if (!pos || pos->xml_ != xml_ || attrOf(pos->target_)->parent() != self) return nullptr;
        where = attrOf(pos->target_);
    }
    self->insert_attribute(where, attrOf(handle->target_));
    return handle;
}

ICOXmlAttribute* COXmlNode::insertNewAttribute(ICOXmlAttribute* position) {
    auto* attribute = new COXmlAttribute(xml_);
    insertAttribute(position, attribute);
    return attribute;
}

void COXmlNode::removeFirstNode() {
    if (nodeOf(target_)->first_node()) nodeOf(target_)->remove_first_node();
}

void COXmlNode::removeLastNode() {
    if (nodeOf(target_)->first_node()) nodeOf(target_)->remove_last_node();
}

void COXmlNode::removeNode(ICOXmlNode* node) {
    auto* handle = dynamic_cast<COXmlNode*>(node);
    if (handle && handle->xml_ == xml_ && nodeOf(handle->target_)->parent() == nodeOf(target_))
        nodeOf(target_)->remove_node(nodeOf(handle->target_));
}

void COXmlNode::removeAllNodes() { nodeOf(target_)->remove_all_nodes(); }

void COXmlNode::removeFirstAttribute() {
    if (nodeOf(target_)->first_attribute()) nodeOf(target_)->remove_first_attribute();
}

void COXmlNode::removeLastAttribute() {
    if (nodeOf(target_)->first_attribute()) nodeOf(target_)->remove_last_attribute();
}

void COXmlNode::removeAttribute(ICOXmlAttribute* attribute) {
    auto* handle = dynamic_cast<COXmlAttribute*>(attribute);
    if (handle && handle->xml_ == xml_ && attrOf(handle->target_)->parent() == nodeOf(target_))
        nodeOf(target_)->remove_attribute(attrOf(handle->target_));
}

void COXmlNode::removeAllAttributes() { nodeOf(target_)->remove_all_attributes(); }

ICOXmlNode* COXmlNode::parentNode() {
    XmlNode* parent = nodeOf(target_)->parent();
    return parent ? xml_->nodeHandle(slotOf(parent)) : nullptr;
}

// ---- COXmlAttribute ----

COXmlAttribute::COXmlAttribute(COXml* xml) : xml_(xml), target_(xml ? xml->newAttribute() : nullptr) {
    if (xml) xml->attributes_.push_back(this);
}

COXmlAttribute::COXmlAttribute(COXml* xml, COXmlAttributeSlot* target) : xml_(xml), target_(target) {}

COXml* COXmlAttribute::getXml() { return xml_; }

std::string COXmlAttribute::getName() { return textOf(attrOf(target_)->name(), attrOf(target_)->name_size()); }

void COXmlAttribute::setName(const std::string& name) {
    const std::size_t size = std::strlen(name.c_str());
    attrOf(target_)->name(size ? xml_->impl_->doc.allocate_string(name.c_str(), size) : "", size);
}

std::string COXmlAttribute::getValue() { return textOf(attrOf(target_)->value(), attrOf(target_)->value_size()); }

void COXmlAttribute::setValue(const std::string& value) {
    const std::size_t size = std::strlen(value.c_str());
    attrOf(target_)->value(size ? xml_->impl_->doc.allocate_string(value.c_str(), size) : "", size);
}

ICOXmlAttribute* COXmlAttribute::previousAttribute() {
    XmlAttribute* a = attrOf(target_)->previous_attribute();
    return a ? xml_->attributeHandle(slotOf(a)) : nullptr;
}

ICOXmlAttribute* COXmlAttribute::nextAttribute() {
    XmlAttribute* a = attrOf(target_)->next_attribute();
    return a ? xml_->attributeHandle(slotOf(a)) : nullptr;
}

ICOXmlNode* COXmlAttribute::parentNode() {
    XmlNode* parent = attrOf(target_)->parent();
    return parent ? xml_->nodeHandle(slotOf(parent)) : nullptr;
}

// ---- COXml ----

COXml::COXml() : COXmlNode(this, nullptr), impl_(new Impl) { target_ = slotOf(&impl_->doc); }

COXml::COXml(const std::string& text) : COXml() { parse(text.c_str(), std::strlen(text.c_str())); }

COXml::COXml(const char* text) : COXml() {
    if (text) parse(text, std::strlen(text));
}

COXml::COXml(const COBuffer* buffer) : COXml() {
    if (buffer && buffer->data()) {
        parse(reinterpret_cast<const char*>(buffer->data()), static_cast<std::size_t>(buffer->length()));
    }
}

COXml::~COXml() {
    for (COXmlNode* node : nodes_) delete node;
    for (COXmlAttribute* attribute : attributes_) delete attribute;
    impl_->doc.clear();
}

void COXml::parse(const char* data, std::size_t length) {
    text_.reset(new char[length + 1]);
    std::memcpy(text_.get(), data, length);
    text_[length] = '\0';
    if (length == 0 || !nestingWithin(text_.get(), kMaxDepth)) {
        valid_ = false;
        return;
    }
    // Names and values are read by their lengths: the parser writes no terminators into the text, which
    // would cut off the first byte of a value that follows its name directly (as in "<?pi/x?>").
    try {
        impl_->doc.parse<rapidxml::parse_full | rapidxml::parse_no_string_terminators>(text_.get());
        valid_ = holdsElement(&impl_->doc) && !holdsNulCharacter(&impl_->doc);
    } catch (const rapidxml::parse_error&) {
        valid_ = false;
    }
}

std::string COXml::toString() {
    Printer printer(false);
    printer.node(&impl_->doc, 0);
    return printer.take();
}

std::string COXml::toPrettyString() {
    Printer printer(true);
    printer.node(&impl_->doc, 0);
    return printer.take();
}

COXmlNode* COXml::nodeHandle(COXmlNodeSlot* target) {
    auto* handle = new COXmlNode(this, target);
    nodes_.push_back(handle);
    return handle;
}

COXmlAttribute* COXml::attributeHandle(COXmlAttributeSlot* target) {
    auto* handle = new COXmlAttribute(this, target);
    attributes_.push_back(handle);
    return handle;
}

COXmlNodeSlot* COXml::newElement() { return slotOf(impl_->doc.allocate_node(rapidxml::node_element)); }

COXmlAttributeSlot* COXml::newAttribute() { return slotOf(impl_->doc.allocate_attribute()); }
