<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>Captions</name>
    <message>
        <source>Basic information</source>
        <translation>Basisinformatie</translation>
    </message>
    <message>
        <source>Hardwaredevices</source>
        <translation>Hardwareapparaten</translation>
    </message>
    <message>
        <source>Systeminformation</source>
        <translation>Systeeminformatie</translation>
    </message>
    <message>
        <source>Testresults</source>
        <translation>Testresultaten</translation>
    </message>
    <message>
        <source>Software Preinstallation</source>
        <translation>Vooraf geïnstalleerde software</translation>
    </message>
    <message>
        <source>Commentary</source>
        <translation>Opmerking</translation>
    </message>
    <message>
        <source>Sensors and usage</source>
        <translation>Sensoren en gebruik</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Sensorlogboek</translation>
    </message>
    <message>
        <source>iAMT information</source>
        <translation>iAMT-informatie</translation>
    </message>
    <message>
        <source>IPMI information</source>
        <translation>IPMI-informatie</translation>
    </message>
    <message>
        <source>SNMP information</source>
        <translation>SNMP-informatie</translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation>Systeemoverzicht</translation>
    </message>
    <message>
        <source>Program modules</source>
        <translation>Programmamodules</translation>
    </message>
    <message>
        <source>Scanning sensors and usage</source>
        <translation>Sensoren en gebruik worden gelezen</translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation>Besturingssysteem</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Datum/tijd</translation>
    </message>
    <message>
        <source>System name</source>
        <translation>Systeemnaam</translation>
    </message>
    <message>
        <source>System serial number</source>
        <translation>Serienummer van het systeem</translation>
    </message>
    <message>
        <source>No information available</source>
        <translation>Geen informatie beschikbaar</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>File &apos;%s&apos; is a new file format. You have to update the program to read this file.</source>
        <translation>Het bestand &apos;%s&apos; heeft een nieuwere bestandsindeling. Werk het programma bij om dit bestand te lezen.</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; is not a valid report file, or the file is damaged!</source>
        <translation>Het bestand &apos;%s&apos; is geen geldig rapportbestand, of het is beschadigd!</translation>
    </message>
    <message>
        <source>Obtaining information...</source>
        <translation>Informatie wordt opgehaald...</translation>
    </message>
    <message>
        <source>Initializing module %s...</source>
        <translation>Module %s wordt geïnitialiseerd...</translation>
    </message>
    <message>
        <source>Scanning hardware devices...</source>
        <translation>Hardwareapparaten worden gescand...</translation>
    </message>
    <message>
        <source>Scanning Windows System Information...</source>
        <translation>Systeeminformatie wordt gescand...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Verbinding verbroken...</translation>
    </message>
    <message>
        <source>Cannot get connection to Taveric Vigant. Please check that Taveric Vigant is running as service or application.</source>
        <translation>Kan geen verbinding maken met Taveric Vigant. Controleer of Taveric Vigant als service of toepassing draait.</translation>
    </message>
    <message>
        <source>Reading test results...</source>
        <translation>Testresultaten worden gelezen...</translation>
    </message>
    <message>
        <source>Reading Sensorlog data</source>
        <translation>Sensorlogboek wordt gelezen</translation>
    </message>
    <message>
        <source>An error occurred while reading sensorlogfile &apos;%s&apos;: %s</source>
        <translation>Fout bij het lezen van het sensorlogbestand &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>Errormessage from service Taveric Vigant received: %s</source>
        <translation>Foutmelding ontvangen van de service Taveric Vigant: %s</translation>
    </message>
    <message>
        <source>Errormessage from remote host &apos;%s&apos; received: %s</source>
        <translation>Foutmelding ontvangen van de externe computer &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>Error in query to remote host &apos;%s&apos;. %s</source>
        <translation>Fout bij de query naar de externe computer &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>The service %s has stopped working. Restart the service?</source>
        <translation>De service %s werkt niet meer. De service opnieuw starten?</translation>
    </message>
    <message>
        <source>Starting service &apos;%s&apos;...</source>
        <translation>Service &apos;%s&apos; wordt gestart...</translation>
    </message>
    <message>
        <source>Illegal answer received: %s</source>
        <translation>Ongeldig antwoord ontvangen: %s</translation>
    </message>
    <message>
        <source>Cannot load library &apos;%s&apos;</source>
        <translation>Kan de bibliotheek &apos;%s&apos; niet laden</translation>
    </message>
    <message>
        <source>Cannot get Entrypoint for function &apos;%s&apos; in library &apos;%s&apos;</source>
        <translation>Ingangspunt van de functie &apos;%s&apos; niet gevonden in de bibliotheek &apos;%s&apos;</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; not found</source>
        <translation>Bestand &apos;%s&apos; niet gevonden</translation>
    </message>
    <message>
        <source>Cannot find text &apos;%s&apos;</source>
        <translation>Tekst &apos;%s&apos; niet gevonden</translation>
    </message>
    <message>
        <source>No error entrys found</source>
        <translation>Geen fouten gevonden</translation>
    </message>
    <message>
        <source>No warnings found</source>
        <translation>Geen waarschuwingen gevonden</translation>
    </message>
    <message>
        <source>Cannot find another occurrence of the text</source>
        <translation>De tekst komt niet nogmaals voor</translation>
    </message>
    <message>
        <source>No more error entrys found</source>
        <translation>Geen verdere fouten gevonden</translation>
    </message>
    <message>
        <source>No more warnings found</source>
        <translation>Geen verdere waarschuwingen gevonden</translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; not found</source>
        <translation>Map &apos;%s&apos; niet gevonden</translation>
    </message>
    <message>
        <source>No differences found!</source>
        <translation>Geen verschillen gevonden!</translation>
    </message>
    <message>
        <source>No more differences found!</source>
        <translation>Geen verdere verschillen gevonden!</translation>
    </message>
    <message>
        <source>No previous differences found</source>
        <translation>Geen eerdere verschillen gevonden</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informatie</translation>
    </message>
    <message>
        <source>Error in query service Taveric Vigant over shared mem.</source>
        <translation>Fout bij de query naar de service Taveric Vigant via het gedeelde geheugen.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem.</source>
        <translation>Time-out bij de query naar de service Taveric Vigant via het gedeelde geheugen.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem. The service is blocked.</source>
        <translation>Time-out bij de query naar de service Taveric Vigant via het gedeelde geheugen. De service is geblokkeerd.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Taveric-rapport (*.trp)</translation>
    </message>
    <message>
        <source>Sobrane Report (*.srp)</source>
        <translation>Sobrane-rapport (*.srp)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle bestanden (*)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormMain</name>
    <message>
        <source>Hardware and system information</source>
        <translation>Hardware- en systeeminformatie</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormSearch</name>
    <message>
        <source>Search...</source>
        <translation>Zoeken...</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Tekst:</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>&amp;Fouten</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>&amp;Waarschuwingen</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMenuBand</name>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Rapport</translation>
    </message>
    <message>
        <source>View a report file</source>
        <translation>Een rapportbestand bekijken</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Zoeken</translation>
    </message>
    <message>
        <source>Scan directory with report files</source>
        <translation>Een map met rapportbestanden doorzoeken</translation>
    </message>
    <message>
        <source>S&amp;ystem information</source>
        <translation>S&amp;ysteeminformatie</translation>
    </message>
    <message>
        <source>Hardware and Systeminformation</source>
        <translation>Hardware- en systeeminformatie</translation>
    </message>
    <message>
        <source>Hardware&amp;tests</source>
        <translation>H&amp;ardwaretests</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Programdescription</source>
        <translation>Programmabeschrijving</translation>
    </message>
    <message>
        <source>Program&amp;options</source>
        <translation>Programma&amp;opties</translation>
    </message>
    <message>
        <source>Information and settings</source>
        <translation>Informatie en instellingen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Programma afsluiten</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMyTreeView</name>
    <message>
        <source>Click here to follow the link</source>
        <translation>Klik hier om de koppeling te volgen</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportModel</name>
    <message>
        <source>Property</source>
        <translation>Eigenschap</translation>
    </message>
    <message>
        <source>Old value</source>
        <translation>Oude waarde</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Waarde</translation>
    </message>
    <message>
        <source>New value</source>
        <translation>Nieuwe waarde</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportPage</name>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>Open a report file</source>
        <translation>Een rapportbestand openen</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Vergelijken</translation>
    </message>
    <message>
        <source>Compare with a second file</source>
        <translation>Vergelijken met een tweede bestand</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Save or export</source>
        <translation>Opslaan of exporteren</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Zoeken...</translation>
    </message>
    <message>
        <source>Search text or entrys in the report</source>
        <translation>Tekst of items in het rapport zoeken</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Volgende zoeken</translation>
    </message>
    <message>
        <source>Find next ocurrence</source>
        <translation>Volgende voorkomen zoeken</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Bezig met vergelijken...</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSearchPage</name>
    <message>
        <source>Select a directory to examine:</source>
        <translation>Kies de map die u wilt doorzoeken:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Map:</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Tekst:</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>&amp;Fouten</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>&amp;Waarschuwingen</translation>
    </message>
    <message>
        <source>Check Date Range</source>
        <translation>Datumbereich controleren</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Begin:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Einde:</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Bestandsnaam</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Laatst gewijzigd</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alles selecteren</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Naar het klembord kopiëren</translation>
    </message>
    <message>
        <source>Scanned: %1, Found: %2</source>
        <translation>Doorzocht: %1, gevonden: %2</translation>
    </message>
    <message>
        <source>, Search canceled</source>
        <translation>, zoeken geannuleerd</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoPage</name>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Vergelijken</translation>
    </message>
    <message>
        <source>Close Compare</source>
        <translation>Vergelijking sluiten</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuratie</translation>
    </message>
    <message>
        <source>Power Options</source>
        <translation>Energiebeheer</translation>
    </message>
    <message>
        <source>Remote Desktop</source>
        <translation>Extern bureaublad</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Verbreken</translation>
    </message>
    <message>
        <source>Compare with a report file</source>
        <translation>Vergelijken met een rapportbestand</translation>
    </message>
    <message>
        <source>Closes the compare mode</source>
        <translation>Sluit de vergelijkingsmodus</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Verbinding verbroken...</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Bezig met vergelijken...</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoSession</name>
    <message>
        <source>This computer</source>
        <translation>Deze computer</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TTreePage</name>
    <message>
        <source>Previous</source>
        <translation>Vorige</translation>
    </message>
    <message>
        <source>Goto previous difference (F7)</source>
        <translation>Naar het vorige verschil (F7)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Volgende</translation>
    </message>
    <message>
        <source>Goto next difference (F8)</source>
        <translation>Naar het volgende verschil (F8)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TViewActions</name>
    <message>
        <source>Copy chart</source>
        <translation>Grafiek kopiëren</translation>
    </message>
    <message>
        <source>Copy text</source>
        <translation>Tekst kopiëren</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Naar het klembord kopiëren</translation>
    </message>
    <message>
        <source>&amp;Expand</source>
        <translation>&amp;Uitvouwen</translation>
    </message>
    <message>
        <source>&amp;Collapse</source>
        <translation>&amp;Samenvouwen</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Zoeken...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Volgende zoeken</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Vernieuwen</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>Foutopsporingsmodus</translation>
    </message>
    <message>
        <source>Previous Difference</source>
        <translation>Vorige verschil</translation>
    </message>
    <message>
        <source>Next Difference</source>
        <translation>Volgende verschil</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
</context>
</TS>
