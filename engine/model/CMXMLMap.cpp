// Lookup table of an XML element's children.
#include "engine/model/CMXMLMap.h"

#include "engine/formats/COXml.h"
#include "engine/runtime/StringTransform.h"

namespace {

constexpr int kElementNode = 1;
constexpr int kDataNode = 2;
constexpr int kCDataNode = 3;

std::string elementText(ICOXmlNode* element) {
    for (ICOXmlNode* child = element->firstNode(); child != nullptr; child = child->nextSibling()) {
        if (child->getType() == kDataNode || child->getType() == kCDataNode) {
            return child->getValue();
        }
    }
    return element->getValue();
}

}  // namespace

CMXMLMap::CMXMLMap(ICOXmlNode* firstElement) {
    for (ICOXmlNode* node = firstElement; node != nullptr; node = node->nextSibling()) {
        if (node->getType() == kElementNode) {
            values_[toLowerString(node->getName())] = elementText(node);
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
