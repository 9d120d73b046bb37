/*
 * Allocates the XML document for the caller's pointer, reporting a standard exception as false.
 */
#include "framework/utils/uXML_Tools.h"

bool CreateXML(std::unique_ptr<platform::XmlDocument>& xml)
{
    try
    {
        xml = std::make_unique<platform::XmlDocument>();
        return true;
    }
    catch (const std::exception&)
    {
        xml.reset();
        return false;
    }
}
