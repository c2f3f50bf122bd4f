// BSON document and value over libbson.
#include "engine/formats/COBson.h"

#include <bson/bson.h>

#include <utility>

#include "engine/formats/COBsonInternal.h"

COBsonValue::COBsonValue(COBson* owner, _bson_t* document, bool destroy, std::vector<std::string> path, std::string key,
                         int kind)
    : owner_(owner),
      document_(document),
      destroy_(destroy),
      key_(std::move(key)),
      path_(std::move(path)),
      iterator_(COBsonInternal::newIteratorBlock()),
      kind_(kind) {}

COBsonValue::~COBsonValue() {
    COBsonInternal::freeIteratorBlock(iterator_);
    if (destroy_ && document_) {
        bson_destroy(document_);
    }
}

COBson::COBson() : COBsonValue(this, nullptr, false, {}, {}, 3) {}

COBson::COBson(_bson_t* document, bool takeOver) : COBsonValue(this, document, takeOver, {}, {}, 3) {}
