#pragma once
// Creating the XML object model under the XML builder.

#include "platform/os/Xml.h"

#include <memory>

// A new, empty model; false (xml empty) when that failed.
bool CreateXML(std::unique_ptr<platform::XmlDocument>& xml);
