/*
 * Wraps Qt's DOM classes behind XmlNode and XmlDocument, and turns failures of editing, parsing
 * and file access into EXmlError. A node object holds a QDomNode, which is itself a handle, so an
 * edit through it changes the document the node belongs to. Nodes made by a document's Create
 * methods have no place in the tree until they are appended or inserted, and do not appear in the
 * saved text before that.
 */
#include "platform/os/Xml.h"

#include <QDomDocument>
#include <QFile>
#include <QSaveFile>

namespace platform {

struct XmlNode::Impl
{
    QDomNode node;
};

XmlNode::XmlNode() : d(std::make_unique<Impl>()) {}
// Impl is complete from here on, which unique_ptr needs in order to delete it.
XmlNode::~XmlNode() = default;
// The copy gets an Impl of its own, but the QDomNode inside refers to the same DOM node: a value
// set through one shows through the other.
XmlNode::XmlNode(const XmlNode& o) : d(std::make_unique<Impl>(*o.d)) {}
XmlNode& XmlNode::operator=(const XmlNode& o)
{
    *d = *o.d;
    return *this;
}

bool XmlNode::IsNull() const { return d->node.isNull(); }

XmlNode::Kind XmlNode::NodeKind() const
{
    switch (d->node.nodeType()) {
    case QDomNode::DocumentNode: return Kind::Document;
    case QDomNode::ElementNode: return Kind::Element;
    case QDomNode::AttributeNode: return Kind::Attribute;
    case QDomNode::TextNode:
    case QDomNode::CDATASectionNode: return Kind::Text;
    case QDomNode::ProcessingInstructionNode: return Kind::ProcessingInstruction;
    // A null node matches none of the cases above, so it ends up here and is told apart from
    // comments, doctypes and the like.
    default: return d->node.isNull() ? Kind::None : Kind::Other;
    }
}

String XmlNode::Name() const { return d->node.nodeName(); }
String XmlNode::Value() const { return d->node.nodeValue(); }
void XmlNode::SetValue(const String& v)
{
    if (d->node.isNull())
        throw EXmlError(QStringLiteral("Cannot set the value of a missing node"));
    d->node.setNodeValue(v);
}
// An element has no node value of its own in the DOM, so its text is gathered from the levels
// below it; other kinds give their value.
String XmlNode::Text() const { return d->node.isElement() ? d->node.toElement().text() : d->node.nodeValue(); }

std::vector<XmlNode> XmlNode::Children() const
{
    std::vector<XmlNode> out;
    // The list is a snapshot: children added later are not in it, while the nodes it holds stay
    // live handles. A null node has no first child and gives an empty list.
    for (QDomNode c = d->node.firstChild(); !c.isNull(); c = c.nextSibling()) {
        XmlNode x;
        x.d->node = c;
        out.push_back(x);
    }
    return out;
}

XmlNode XmlNode::Parent() const
{
    XmlNode x;
    x.d->node = d->node.parentNode();
    return x;
}

std::vector<XmlNode> XmlNode::Attributes() const
{
    std::vector<XmlNode> out;
    const QDomNamedNodeMap m = d->node.attributes();
    for (int i = 0; i < m.length(); ++i) {
        XmlNode x;
        x.d->node = m.item(i);
        out.push_back(x);
    }
    return out;
}

XmlNode XmlNode::FindChild(const String& name, bool caseSensitive) const
{
    XmlNode x;
    for (QDomNode c = d->node.firstChild(); !c.isNull(); c = c.nextSibling())
        if (c.nodeName().compare(name, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) {
            x.d->node = c;
            break;
        }
    return x;
}

namespace {
// Guards the editing methods that work on elements alone. The text in what opens the message, as
// in: Adding text needs an element, not "#text".
QDomElement ElementOf(const QDomNode& n, const char* what)
{
    if (!n.isElement())
        throw EXmlError(QStringLiteral("%1 needs an element, not \"%2\"").arg(QString::fromLatin1(what), n.isNull() ? QStringLiteral("none") : n.nodeName()));
    return n.toElement();
}
}

XmlNode XmlNode::AppendElement(const String& tagName)
{
    QDomElement parent = ElementOf(d->node, "Adding an element");
    QDomElement e = parent.ownerDocument().createElement(tagName);
    // Checked before the element is attached, so a refused name leaves the parent unchanged.
    if (e.isNull() || tagName.isEmpty())
        throw EXmlError(QStringLiteral("\"%1\" is not a valid element name").arg(tagName));
    parent.appendChild(e);
    XmlNode x;
    x.d->node = e;
    return x;
}

XmlNode XmlNode::AppendText(const String& text)
{
    QDomElement parent = ElementOf(d->node, "Adding text");
    XmlNode x;
    x.d->node = parent.appendChild(parent.ownerDocument().createTextNode(text));
    return x;
}

void XmlNode::AppendChild(const XmlNode& child)
{
    if (d->node.isNull() || child.d->node.isNull())
        throw EXmlError(QStringLiteral("Cannot append a missing node"));
    // Qt moves a node that already has a parent, so appending it here takes it out of its old
    // place. A null result means that the DOM refused the child.
    if (d->node.appendChild(child.d->node).isNull())
        throw EXmlError(QStringLiteral("\"%1\" cannot hold \"%2\"").arg(d->node.nodeName(), child.d->node.nodeName()));
}

void XmlNode::InsertBefore(const XmlNode& child, const XmlNode& before)
{
    if (d->node.isNull() || child.d->node.isNull())
        throw EXmlError(QStringLiteral("Cannot insert a missing node"));
    // With a null before, Qt puts the child first, not last.
    if (d->node.insertBefore(child.d->node, before.d->node).isNull())
        throw EXmlError(QStringLiteral("\"%1\" cannot hold \"%2\"").arg(d->node.nodeName(), child.d->node.nodeName()));
}

void XmlNode::SetAttribute(const String& name, const String& value)
{
    QDomElement e = ElementOf(d->node, "An attribute");
    if (name.isEmpty())
        throw EXmlError(QStringLiteral("An attribute of \"%1\" has no name").arg(e.tagName()));
    e.setAttribute(name, value);
}

bool XmlNode::HasAttribute(const String& name) const { return d->node.isElement() && d->node.toElement().hasAttribute(name); }
// A missing attribute and one holding no text both read as empty; HasAttribute tells them apart.
String XmlNode::Attribute(const String& name) const { return d->node.isElement() ? d->node.toElement().attribute(name) : String(); }

XmlNode XmlNode::AttributeNode(const String& name) const
{
    XmlNode x;
    if (d->node.isElement())
        x.d->node = d->node.toElement().attributeNode(name);
    return x;
}

// Compares identity: two handles are equal when they refer to the same DOM node, not when two
// nodes have the same content.
bool XmlNode::operator==(const XmlNode& o) const { return d->node == o.d->node; }

struct XmlDocument::Impl
{
    QDomDocument doc;
};

XmlDocument::XmlDocument() : d(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;

// Puts a new, empty document in place; node handles taken earlier do not move over to it.
void XmlDocument::Clear() { d->doc = QDomDocument(); }

XmlNode XmlDocument::Document() const
{
    XmlNode x;
    // QDomDocument is a QDomNode sharing its data, so what is appended through this handle lands
    // in the document itself.
    x.d->node = d->doc;
    return x;
}

XmlNode XmlDocument::DocumentElement() const
{
    XmlNode x;
    x.d->node = d->doc.documentElement();
    return x;
}

XmlNode XmlDocument::CreateElement(const String& tagName)
{
    if (tagName.isEmpty())
        throw EXmlError(QStringLiteral("An element has no name"));
    XmlNode x;
    x.d->node = d->doc.createElement(tagName);
    return x;
}

XmlNode XmlDocument::CreateText(const String& text)
{
    XmlNode x;
    x.d->node = d->doc.createTextNode(text);
    return x;
}

XmlNode XmlDocument::CreateProcessingInstruction(const String& target, const String& data)
{
    XmlNode x;
    x.d->node = d->doc.createProcessingInstruction(target, data);
    return x;
}

// Going through the document's own node gives this method the null checks and errors of
// XmlNode::AppendChild.
void XmlDocument::AppendChild(const XmlNode& node) { Document().AppendChild(node); }
void XmlDocument::InsertBefore(const XmlNode& node, const XmlNode& before) { Document().InsertBefore(node, before); }

void XmlDocument::LoadFromText(const std::string& text, const String& sourceName)
{
    QDomDocument parsed;
    String message;
    int line = 0, column = 0;
    // The bytes go in undecoded, so the parser can follow the encoding named in the XML
    // declaration. The result goes to a local document first, which keeps the current one until
    // parsing has succeeded.
    if (!parsed.setContent(QByteArray::fromStdString(text), &message, &line, &column))
        throw EXmlError(QStringLiteral("%1 is not valid XML (line %2, column %3): %4").arg(sourceName).arg(line).arg(column).arg(message));
    d->doc = parsed;
}

void XmlDocument::LoadFromFile(const String& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EXmlError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, f.errorString()));
    // The file name gets its quotes here because LoadFromText puts the source name bare into its
    // message.
    LoadFromText(f.readAll().toStdString(), QLatin1Char('"') + fileName + QLatin1Char('"'));
}

std::string XmlDocument::ToText(int indent) const { return d->doc.toByteArray(indent).toStdString(); }

void XmlDocument::SaveToFile(const String& fileName, int indent) const
{
    QSaveFile f(fileName);
    const QByteArray data = d->doc.toByteArray(indent);
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failure in
    // opening, writing or committing leaves the old file in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw EXmlError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, f.errorString()));
}

}
