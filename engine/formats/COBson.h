// BSON documents of the document-database features as the BSON writer and the renderings use them: a value
// over a libbson document (the whole document or one element of it) and the document that owns its libbson
// document.
#pragma once

#include <string>
#include <vector>

struct _bson_t;  // libbson's document, kept out of this header
struct COBsonIteratorBlock;
class COBson;

// A BSON value as the engine passes it around.
class ICOBsonValue {
public:
    virtual ~ICOBsonValue() = default;
};

// A value inside a libbson document. With an empty key and an empty path it stands for the whole document
// (kind 3), array (kind 4) or database reference (kind 22); otherwise it is the element that the key (at the
// top level) or the path (key by key downwards) names.
class COBsonValue : public ICOBsonValue {
public:
    // `destroy`: the value destroys the libbson document when it is deleted.
    COBsonValue(COBson* owner, _bson_t* document, bool destroy, std::vector<std::string> path, std::string key,
                int kind);
    COBsonValue(const COBsonValue&) = delete;
    COBsonValue& operator=(const COBsonValue&) = delete;
    ~COBsonValue() override;

    COBson* getRoot() const { return owner_; }
    const _bson_t* document() const { return document_; }
    const std::string& key() const { return key_; }
    const std::vector<std::string>& path() const { return path_; }
    int kind() const { return kind_; }
    // The iterator block the value keeps its position in.
    COBsonIteratorBlock* iterator() const { return iterator_; }

protected:
    COBson* owner_;
    _bson_t* document_;
    bool destroy_;
    std::string key_;
    std::vector<std::string> path_;
    COBsonIteratorBlock* iterator_;
    int kind_;
};

// A whole document (kind 3).
class COBson : public COBsonValue {
public:
    // No document.
    COBson();
    // Over a libbson document; with `takeOver` the document is destroyed with this object.
    COBson(_bson_t* document, bool takeOver);
};
