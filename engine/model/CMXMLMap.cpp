// Lookup table of an XML element's children.
#include "engine/model/CMXMLMap.h"

#include "engine/formats/COXml.h"
#include "engine/runtime/StringTransform.h"

namespace {

constexpr int kElementNode = 1;

}  // namespace

CMXMLMap::CMXMLMap(ICOXmlNode* firstElement) {
    for (ICOXmlNode* node = firstElement; node != nullptr; node = node->nextSibling()) {
        if (node->getType() == kElementNode) {
            // The node's value is its text: a CDATA first child, else the element's own text.
            values_[toLowerString(node->getName())] = node->getValue();
        }
    }
}

bool CMXMLMap::lookup(const std::string& name, std::string& text) const {
    const auto found = values_.find(toLowerString(name));
    if (found == values_.end()) {
        text.clear();
        return false;
    }
    text = found->second;
    return true;
}
