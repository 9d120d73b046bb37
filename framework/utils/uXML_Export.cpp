/*
 * Wraps one XML document: the constructor gives it a root element, the add methods grow it under
 * nodes the caller passes back in, and the find methods search direct children. Saving, clearing
 * and SetAttr turn a standard exception into false, while loading and the add methods let it
 * through.
 */
#include "framework/utils/uXML_Export.h"
#include "framework/data/QlvDataEnv.h"

#include "framework/utils/uXML_Tools.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"

TMXmlExport::TMXmlExport(const String& aRootName, const String& aPredefinedNodeName)
    : PredefinedNodeName(aPredefinedNodeName)
{
    // On false xml is an empty pointer, so construction has to stop before the first use below.
    if (!CreateXML(xml))
        Abort();
    xml->Clear();
    root = xml->CreateElement(aRootName);
    xml->AppendChild(root);
    // The root must already be in the document, as it is the reference node the declaration is
    // placed before.
    if (aPredefinedNodeName.toUpper() != "INDIFERENT")
        xml->InsertBefore(xml->CreateProcessingInstruction("xml", "version=\"1.0\" encoding=\"utf-8\""), root);
}

TMXmlExport::~TMXmlExport() = default;

bool TMXmlExport::LoadFromFile(const String& filename)
{
    if (FileExists(filename))
        xml->LoadFromFile(filename);
    return true;
}

bool TMXmlExport::SaveToFile(const String& filename)
{
    try
    {
        xml->SaveToFile(filename);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

TXmlNode TMXmlExport::GetXMLDocument() const
{
    return xml->Document();
}

TXmlNode TMXmlExport::GetXMLDocumentRoot() const
{
    // Asked from the document, not from the root field, so it also follows a load.
    return xml->DocumentElement();
}

TXmlNode TMXmlExport::AddNode(const TXmlNode& toNode, const String& aTagName)
{
    TXmlNode n = toNode;
    return n.AppendElement(aTagName);
}

TXmlNode TMXmlExport::AddText(const TXmlNode& toNode, const String& aText)
{
    TXmlNode n = toNode;
    return n.AppendText(aText);
}

TXmlNode TMXmlExport::AddAttribute(const TXmlNode& toNode, const String& aAttributeName, const String& aValue)
{
    TXmlNode n = toNode;
    n.SetAttribute(aAttributeName, aValue);
    return n;
}

bool TMXmlExport::SetAttr(const TXmlNode& toNode, const String& nume, const String& value)
{
    try
    {
        TXmlNode a = toNode.AttributeNode(nume);
        if (a.IsNull())
            return false;
        // Only an existing attribute is changed; AddAttribute is the call for a new one.
        a.SetValue(value);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

TXmlNode TMXmlExport::FindNode(const TXmlNode& toNode, const String& nume)
{
    try
    {
        // An empty parent gives an empty node, so lookups can be nested without a check after each
        // step.
        if (toNode.IsNull())
            return TXmlNode();
        for (const TXmlNode& c : toNode.Children())
            if (c.Name().compare(nume, Qt::CaseInsensitive) == 0)
                return c;
    }
    catch (const std::exception&)
    {
        // After a traced error the caller gets the same empty node as for a missing child.
        qlvdata::TraceIgnoredError("XML FindNode ");
    }
    return TXmlNode();
}

TXmlNode TMXmlExport::FindNodeAttr(const TXmlNode& toNode, const String& nume, const String& attr)
{
    try
    {
        if (toNode.IsNull())
            return TXmlNode();
        for (const TXmlNode& c : toNode.Children())
            if (c.Name().compare(nume, Qt::CaseInsensitive) == 0)
            {
                TXmlNode a = c.AttributeNode(attr);
                // A namesake without the attribute does not end the search: with item, then item
                // id="5", asking for "id" returns the second one's attribute.
                if (!a.IsNull())
                    return a;
            }
    }
    catch (const std::exception&)
    {
        qlvdata::TraceIgnoredError("XML FindNodeAttr ");
    }
    return TXmlNode();
}

bool TMXmlExport::ClearXML()
{
    try
    {
        xml->Clear();
        // The old handle pointed at an element the document no longer has.
        root = TXmlNode();
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

std::string TMXmlExport::Text() const
{
    return xml->ToText();
}
