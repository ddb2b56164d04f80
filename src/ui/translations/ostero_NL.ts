<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>Captions</name>
    <message>
        <source>Basic information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardwaredevices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Systeminformation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Testresults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software Preinstallation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commentary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensors and usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iAMT information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPMI information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SNMP information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program modules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning sensors and usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No information available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>File &apos;%s&apos; is a new file format. You have to update the program to read this file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &apos;%s&apos; is not a valid report file, or the file is damaged!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obtaining information...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initializing module %s...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning hardware devices...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning Windows System Information...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot get connection to Taveric Vigant. Please check that Taveric Vigant is running as service or application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading test results...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading Sensorlog data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred while reading sensorlogfile &apos;%s&apos;: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errormessage from service Taveric Vigant received: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errormessage from remote host &apos;%s&apos; received: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in query to remote host &apos;%s&apos;. %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service %s has stopped working. Restart the service?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting service &apos;%s&apos;...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Illegal answer received: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load library &apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot get Entrypoint for function &apos;%s&apos; in library &apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &apos;%s&apos; not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find text &apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No error entrys found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No warnings found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find another occurrence of the text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more error entrys found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more warnings found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No differences found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more differences found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No previous differences found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sobrane Report (*.srp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormMain</name>
    <message>
        <source>Hardware and system information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormSearch</name>
    <message>
        <source>Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMenuBand</name>
    <message>
        <source>&amp;Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View a report file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan directory with report files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ystem information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware and Systeminformation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware&amp;tests</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programdescription</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program&amp;options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information and settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMyTreeView</name>
    <message>
        <source>Click here to follow the link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportModel</name>
    <message>
        <source>Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportPage</name>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a report file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with a second file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save or export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search text or entrys in the report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find next ocurrence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSearchPage</name>
    <message>
        <source>Select a directory to examine:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Date Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanned: %1, Found: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, Search canceled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoPage</name>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Compare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with a report file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closes the compare mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoSession</name>
    <message>
        <source>This computer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostero::ui::TTreePage</name>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goto previous difference (F7)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goto next difference (F8)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostero::ui::TViewActions</name>
    <message>
        <source>Copy chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Expand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Collapse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Difference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Difference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
