// CMXMLMap: the child elements of an XML element as a lookup table from element name to text, names compared
// without regard to ASCII case. The reader of the older XML form of batch-job profiles asks it for settings.
#pragma once

#include <map>
#include <string>

class ICOXmlNode;

class CMXMLMap {
public:
    // Reads the chain of sibling elements that starts at the node (which may be null): key = the element's name
    // with ASCII letters lower-cased, value = its text (its first text child, else its own value). A later
    // element with an equal key replaces the earlier value. Siblings that are not elements are skipped.
    explicit CMXMLMap(ICOXmlNode* firstElement);

    // When the name (ASCII case ignored) is a key, puts its value into text and answers true; otherwise empties
    // text and answers false.
    bool lookup(const std::string& name, std::string& text) const;

private:
    std::map<std::string, std::string> values_;
};
