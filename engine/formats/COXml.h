// The engine's XML document (COXml) and handles onto its nodes and attributes. The tree lives in
// the document's memory pool; the document owns every handle made through it.
#pragma once

#include <memory>
#include <string>
#include <vector>

class COBuffer;
class COXml;

class ICOXmlBase {
public:
    virtual ~ICOXmlBase() = default;
    virtual COXml* getXml() = 0;
    virtual std::string getName() = 0;
    virtual void setName(const std::string& name) = 0;
    virtual std::string getValue() = 0;
    virtual void setValue(const std::string& value) = 0;
};

class ICOXmlNode;

class ICOXmlAttribute : public ICOXmlBase {
public:
    virtual ICOXmlAttribute* previousAttribute() = 0;
    virtual ICOXmlAttribute* nextAttribute() = 0;
    virtual ICOXmlNode* parentNode() = 0;
};

// Node kinds: 0 document, 1 element, 2 data, 3 CDATA, 4 comment, 5 declaration, 6 DOCTYPE,
// 7 processing instruction.
class ICOXmlNode : public ICOXmlBase {
public:
    virtual int getType() = 0;
    virtual void setType(int type) = 0;
    virtual ICOXmlNode* firstNode() = 0;
    virtual ICOXmlNode* lastNode() = 0;
    virtual ICOXmlNode* previousSibling() = 0;
    virtual ICOXmlNode* nextSibling() = 0;
    virtual ICOXmlAttribute* firstAttribute() = 0;
    virtual ICOXmlAttribute* lastAttribute() = 0;
    virtual unsigned nodeCount() = 0;
    virtual unsigned attributeCount() = 0;
    virtual ICOXmlNode* findNode(const std::string& name) = 0;
    virtual ICOXmlAttribute* findAttribute(const std::string& name) = 0;
    // The node or attribute handed in must belong to the same document and have no parent;
    // anything else is refused and changes nothing (the insert forms then return null).
    virtual void appendNode(ICOXmlNode* node) = 0;
    virtual ICOXmlNode* appendNewNode() = 0;
    virtual void prependNode(ICOXmlNode* node) = 0;
    virtual ICOXmlNode* prependNewNode() = 0;
    virtual ICOXmlNode* insertNode(ICOXmlNode* position, ICOXmlNode* node) = 0;
    virtual ICOXmlNode* insertNewNode(ICOXmlNode* position) = 0;
    virtual void appendAttribute(ICOXmlAttribute* attribute) = 0;
    virtual ICOXmlAttribute* appendNewAttribute() = 0;
    virtual void prependAttribute(ICOXmlAttribute* attribute) = 0;
    virtual ICOXmlAttribute* prependNewAttribute() = 0;
    virtual ICOXmlAttribute* insertAttribute(ICOXmlAttribute* position, ICOXmlAttribute* attribute) = 0;
    virtual ICOXmlAttribute* insertNewAttribute(ICOXmlAttribute* position) = 0;
    virtual void removeFirstNode() = 0;
    virtual void removeLastNode() = 0;
    virtual void removeNode(ICOXmlNode* node) = 0;
    virtual void removeAllNodes() = 0;
    virtual void removeFirstAttribute() = 0;
    virtual void removeLastAttribute() = 0;
    virtual void removeAttribute(ICOXmlAttribute* attribute) = 0;
    virtual void removeAllAttributes() = 0;
    virtual ICOXmlNode* parentNode() = 0;
};

class ICOXml {
public:
    virtual ~ICOXml() = default;
    // The whole document without indentation; with one tab per level and a line feed after
    // every node.
    virtual std::string toString() = 0;
    virtual std::string toPrettyString() = 0;
};

struct COXmlNodeSlot;       // the library's node, opaque outside the .cpp files
struct COXmlAttributeSlot;  // the library's attribute

class COXmlNode : public ICOXmlNode {
public:
    // A new free-standing element of the document, owned by the document.
    explicit COXmlNode(COXml* xml);
    COXmlNode(const COXmlNode&) = delete;
    COXmlNode& operator=(const COXmlNode&) = delete;

    COXml* getXml() override;
    std::string getName() override;
    void setName(const std::string& name) override;
    std::string getValue() override;
    void setValue(const std::string& value) override;
    int getType() override;
    void setType(int type) override;
    ICOXmlNode* firstNode() override;
    ICOXmlNode* lastNode() override;
    ICOXmlNode* previousSibling() override;
    ICOXmlNode* nextSibling() override;
    ICOXmlAttribute* firstAttribute() override;
    ICOXmlAttribute* lastAttribute() override;
    unsigned nodeCount() override;
    unsigned attributeCount() override;
    ICOXmlNode* findNode(const std::string& name) override;
    ICOXmlAttribute* findAttribute(const std::string& name) override;
    void appendNode(ICOXmlNode* node) override;
    ICOXmlNode* appendNewNode() override;
    void prependNode(ICOXmlNode* node) override;
    ICOXmlNode* prependNewNode() override;
    ICOXmlNode* insertNode(ICOXmlNode* position, ICOXmlNode* node) override;
    ICOXmlNode* insertNewNode(ICOXmlNode* position) override;
    void appendAttribute(ICOXmlAttribute* attribute) override;
    ICOXmlAttribute* appendNewAttribute() override;
    void prependAttribute(ICOXmlAttribute* attribute) override;
    ICOXmlAttribute* prependNewAttribute() override;
    ICOXmlAttribute* insertAttribute(ICOXmlAttribute* position, ICOXmlAttribute* attribute) override;
    ICOXmlAttribute* insertNewAttribute(ICOXmlAttribute* position) override;
    void removeFirstNode() override;
    void removeLastNode() override;
    void removeNode(ICOXmlNode* node) override;
    void removeAllNodes() override;
    void removeFirstAttribute() override;
    void removeLastAttribute() override;
    void removeAttribute(ICOXmlAttribute* attribute) override;
    void removeAllAttributes() override;
    ICOXmlNode* parentNode() override;

protected:
    COXmlNode(COXml* xml, COXmlNodeSlot* target);
    // Handles die with their document, never through a handle pointer.
    ~COXmlNode() override = default;

private:
    friend class COXml;

    COXml* xml_;
    COXmlNodeSlot* target_;
};

class COXmlAttribute : public ICOXmlAttribute {
public:
    // A new free-standing attribute of the document, owned by the document.
    explicit COXmlAttribute(COXml* xml);
    COXmlAttribute(const COXmlAttribute&) = delete;
    COXmlAttribute& operator=(const COXmlAttribute&) = delete;

    COXml* getXml() override;
    std::string getName() override;
    void setName(const std::string& name) override;
    std::string getValue() override;
    void setValue(const std::string& value) override;
    ICOXmlAttribute* previousAttribute() override;
    ICOXmlAttribute* nextAttribute() override;
    ICOXmlNode* parentNode() override;

private:
    friend class COXml;
    friend class COXmlNode;
    COXmlAttribute(COXml* xml, COXmlAttributeSlot* target);
    ~COXmlAttribute() override = default;

    COXml* xml_;
    COXmlAttributeSlot* target_;
};

class COXml : public ICOXml, public COXmlNode {
public:
    // An empty document: no nodes, not valid.
    COXml();
    // Parses a copy of the text up to its first NUL byte.
    explicit COXml(const std::string& text);
    explicit COXml(const char* text);
    // Parses a copy of the buffer's bytes.
    explicit COXml(const COBuffer* buffer);
    COXml(const COXml&) = delete;
    COXml& operator=(const COXml&) = delete;
    ~COXml() override;

    bool isValid() const { return valid_; }
    std::string toString() override;
    std::string toPrettyString() override;

    // Deepest element nesting a parsed text may have; deeper text is not valid (the same bound
    // the streaming reader's parser applies).
    static constexpr unsigned kMaxDepth = 256;

private:
    friend class COXmlNode;
    friend class COXmlAttribute;
    struct Impl;
    void parse(const char* data, std::size_t length);
    COXmlNode* nodeHandle(COXmlNodeSlot* target);
    COXmlAttribute* attributeHandle(COXmlAttributeSlot* target);
    COXmlNodeSlot* newElement();
    COXmlAttributeSlot* newAttribute();

    std::vector<COXmlNode*> nodes_;
    std::vector<COXmlAttribute*> attributes_;
    std::unique_ptr<Impl> impl_;
    bool valid_ = false;
    std::unique_ptr<char[]> text_;
};
