// The engine's XML document over the XML library's in-place tree, with the engine's own printer
// (the library's output format plus the tab escape).
#include "engine/formats/COXml.h"

#include <rapidxml/rapidxml.hpp>

#include <cstring>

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

bool startsWith(const char* p, const char* prefix) { return std::strncmp(p, prefix, std::strlen(prefix)) == 0; }

const char* skipPast(const char* p, const char* end) {
    const char* found = std::strstr(p, end);
    return found ? found + std::strlen(end) : p + std::strlen(p);
}

// A cheap scan of the element nesting of a text, so that the library's recursive parser is never
// handed a text deep enough to exhaust the stack. Comments, CDATA, processing instructions,
// DOCTYPE (with an internal subset) and quoted attribute values are stepped over.
bool nestingWithin(const char* p, unsigned limit) {
    unsigned depth = 0;
    while (*p) {
        if (*p != '<') {
            ++p;
            continue;
        }
        if (startsWith(p, "<!--")) {
            p = skipPast(p + 4, "-->");
        } else if (startsWith(p, "<![CDATA[")) {
            p = skipPast(p + 9, "]]>");
        } else if (p[1] == '?') {
            p = skipPast(p + 2, "?>");
        } else if (p[1] == '!') {
            int brackets = 0;
            for (p += 2; *p; ++p) {
                if (*p == '[')
                    ++brackets;
                else if (*p == ']')
                    --brackets;
                else if (*p == '>' && brackets <= 0)
                    break;
            }
            if (*p) ++p;
        } else if (p[1] == '/') {
            if (depth > 0) --depth;
            p = skipPast(p + 2, ">");
        } else {
            char quote = 0;
            const char* s = p + 1;
            bool selfClosing = false;
            for (; *s; ++s) {
                if (quote) {
                    if (*s == quote) quote = 0;
                } else if (*s == '"' || *s == '\'') {
                    quote = *s;
                } else if (*s == '>') {
                    selfClosing = s[-1] == '/';
                    break;
                }
            }
            if (!selfClosing && ++depth > limit) return false;
            p = *s ? s + 1 : s;
        }
    }
    return true;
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
                escaped(n->value(), n->value_size(), 0);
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
                out_ += "?>";
                break;
            case rapidxml::node_doctype:
                indent(level);
                wrapped("<!DOCTYPE ", n->value(), n->value_size(), ">");
                break;
            case rapidxml::node_pi:
                indent(level);
                out_ += "<?";
                out_.append(n->name(), n->name_size());
                out_ += ' ';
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
            escaped(n->value(), n->value_size(), 0);
        } else if (!child->next_sibling() && child->type() == rapidxml::node_data) {
            escaped(child->value(), child->value_size(), 0);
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
    valid_ = true;
    try {
        impl_->doc.parse<rapidxml::parse_full>(text_.get());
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
