#pragma once
// XML documents as a tree of nodes: elements, attributes, text and processing instructions. Nodes are
// handles into their document (copies share the node); a null handle stands for "none".

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <memory>
#include <vector>

namespace platform {

class EXmlError : public Exception { public: using Exception::Exception; };

class XmlDocument;

class XmlNode
{
public:
    enum class Kind { None, Document, Element, Attribute, Text, ProcessingInstruction, Other };
    XmlNode();
    ~XmlNode();
    XmlNode(const XmlNode&);
    XmlNode& operator=(const XmlNode&);

    bool IsNull() const;
    explicit operator bool() const { return !IsNull(); }
    Kind NodeKind() const;
    String Name() const;      // tag, attribute name, "#text", the instruction's target
    String Value() const;     // attribute value, text, the instruction's data
    void SetValue(const String& v);
    String Text() const;      // all text inside an element

    std::vector<XmlNode> Children() const; // direct children in document order, text nodes included
    XmlNode Parent() const;
    // the first direct child named name (names compared without case when caseSensitive is false)
    XmlNode FindChild(const String& name, bool caseSensitive = false) const;

    // Elements only (EXmlError otherwise)
    XmlNode AppendElement(const String& tagName);
    XmlNode AppendText(const String& text);
    void AppendChild(const XmlNode& child);
    void InsertBefore(const XmlNode& child, const XmlNode& before);
    void SetAttribute(const String& name, const String& value);
    bool HasAttribute(const String& name) const;
    String Attribute(const String& name) const;
    XmlNode AttributeNode(const String& name) const; // null when absent
    // The element's attributes; Qt's DOM keeps no order among them, so "first" is exact only for one.
    std::vector<XmlNode> Attributes() const;

    bool operator==(const XmlNode& o) const;

private:
    friend class XmlDocument;
    struct Impl;
    std::unique_ptr<Impl> d;
};

class XmlDocument final
{
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    void Clear();
    XmlNode Document() const;
    XmlNode DocumentElement() const;
    XmlNode CreateElement(const String& tagName);
    XmlNode CreateText(const String& text);
    XmlNode CreateProcessingInstruction(const String& target, const String& data);
    // appends the element as the document's root (or any top-level node)
    void AppendChild(const XmlNode& node);
    void InsertBefore(const XmlNode& node, const XmlNode& before);

    // EXmlError naming the file, line and column when the text is not well-formed; the document is
    // left as it was
    void LoadFromFile(const String& fileName);
    void LoadFromText(const std::string& utf8OrDeclaredEncoding, const String& sourceName = QStringLiteral("text"));
    void SaveToFile(const String& fileName, int indent = 2) const;
    std::string ToText(int indent = 2) const; // UTF-8

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}
