#pragma once
// A small wrapper over an XML document with one root element, for code that builds or reads simple XML files.
// Nodes handed out belong to the document.

#include "platform/os/Xml.h"

#include <memory>

using TXmlNode = platform::XmlNode;

class TMXmlExport
{
public:
    // The declaration goes before the root unless aPredefinedNodeName is "INDIFERENT" in any case.
    TMXmlExport(const String& aRootName, const String& aPredefinedNodeName);
    ~TMXmlExport();
    TMXmlExport(const TMXmlExport&) = delete;
    TMXmlExport& operator=(const TMXmlExport&) = delete;

    // True also for a missing file (the document stays); a file that cannot be parsed raises.
    bool LoadFromFile(const String& filename);
    bool SaveToFile(const String& filename);
    TXmlNode GetXMLDocument() const;
    TXmlNode GetXMLDocumentRoot() const;
    // These raise on error.
    TXmlNode AddNode(const TXmlNode& toNode, const String& aTagName);
    TXmlNode AddText(const TXmlNode& toNode, const String& aText);
    TXmlNode AddAttribute(const TXmlNode& toNode, const String& aAttributeName, const String& aValue);
    // False when the attribute does not exist.
    bool SetAttr(const TXmlNode& toNode, const String& nume, const String& value);
    // The first direct child named nume (without regard to case); none when missing.
    TXmlNode FindNode(const TXmlNode& toNode, const String& nume);
    // The attribute attr (exact name) of the first direct child named nume that has it.
    TXmlNode FindNodeAttr(const TXmlNode& toNode, const String& nume, const String& attr);
    bool ClearXML();
    // The document as text (UTF-8).
    std::string Text() const;

    std::unique_ptr<platform::XmlDocument> xml;
    TXmlNode root;
    String PredefinedNodeName;
};
