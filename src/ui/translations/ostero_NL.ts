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
    <message>
        <source>Saving report...</source>
        <translation>Rapport wordt opgeslagen...</translation>
    </message>
    <message>
        <source>Taveric Reports (*.trp)</source>
        <translation>Taveric-rapporten (*.trp)</translation>
    </message>
    <message>
        <source>Export to HTML document...</source>
        <translation>Exporteren naar een HTML-document...</translation>
    </message>
    <message>
        <source>HTML documents (*.htm)</source>
        <translation>HTML-documenten (*.htm)</translation>
    </message>
    <message>
        <source>Export to MIME HTML document...</source>
        <translation>Exporteren naar een MIME HTML-document...</translation>
    </message>
    <message>
        <source>MIME HTML documents (*.mht)</source>
        <translation>MIME HTML-documenten (*.mht)</translation>
    </message>
    <message>
        <source>Export to XML document...</source>
        <translation>Exporteren naar een XML-document...</translation>
    </message>
    <message>
        <source>XML documents (*.xml)</source>
        <translation>XML-documenten (*.xml)</translation>
    </message>
    <message>
        <source>Export to JSON document...</source>
        <translation>Exporteren naar een JSON-document...</translation>
    </message>
    <message>
        <source>JSON documents (*.json)</source>
        <translation>JSON-documenten (*.json)</translation>
    </message>
    <message>
        <source>Export to textfile...</source>
        <translation>Exporteren naar een tekstbestand...</translation>
    </message>
    <message>
        <source>Textfiles (*.txt)</source>
        <translation>Tekstbestanden (*.txt)</translation>
    </message>
    <message>
        <source>Textfiles (*.csv)</source>
        <translation>Tekstbestanden (*.csv)</translation>
    </message>
    <message>
        <source>Export to grafikfile...</source>
        <translation>Exporteren naar een afbeeldingsbestand...</translation>
    </message>
    <message>
        <source>Grafikfiles (*.wmf)</source>
        <translation>Afbeeldingsbestanden (*.wmf)</translation>
    </message>
    <message>
        <source>Export to Word document...</source>
        <translation>Exporteren naar een Word-document...</translation>
    </message>
    <message>
        <source>Word documents (*.docx)</source>
        <translation>Word-documenten (*.docx)</translation>
    </message>
    <message>
        <source>Password is invalid...</source>
        <translation>Het wachtwoord is ongeldig...</translation>
    </message>
    <message>
        <source>Username or password is invalid...</source>
        <translation>De gebruikersnaam of het wachtwoord is ongeldig...</translation>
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
    <message>
        <source>Cannot get remote access to host &apos;%s&apos;.</source>
        <translation>Geen externe toegang tot de computer &apos;%s&apos; mogelijk.</translation>
    </message>
    <message>
        <source>Cannot get remote access to host &apos;%s&apos;. %s</source>
        <translation>Geen externe toegang tot de computer &apos;%s&apos; mogelijk. %s</translation>
    </message>
    <message>
        <source>Connecting host %s...</source>
        <translation>Verbinding met %s wordt gemaakt...</translation>
    </message>
    <message>
        <source>The device list &apos;%s&apos; cannot be read: %s</source>
        <translation>De apparatenlijst &apos;%s&apos; kan niet worden gelezen: %s</translation>
    </message>
    <message>
        <source>The device list &apos;%s&apos; cannot be written: %s</source>
        <translation>De apparatenlijst &apos;%s&apos; kan niet worden geschreven: %s</translation>
    </message>
    <message>
        <source>In the device list &apos;%s&apos;, &quot;%s&quot; of the device &apos;%s&apos; is not a number: &apos;%s&apos;</source>
        <translation>In de apparatenlijst &apos;%s&apos; is &quot;%s&quot; van het apparaat &apos;%s&apos; geen getal: &apos;%s&apos;</translation>
    </message>
    <message>
        <source>The Wake-on-LAN port &apos;%s&apos; is not a number from 0 to 65535</source>
        <translation>De Wake-on-LAN-poort &apos;%s&apos; is geen getal van 0 tot en met 65535</translation>
    </message>
    <message>
        <source>A device needs a name or an IP address</source>
        <translation>Een apparaat heeft een naam of een IP-adres nodig</translation>
    </message>
    <message>
        <source>A device named &apos;%s&apos; is already in the list</source>
        <translation>Er staat al een apparaat met de naam &apos;%s&apos; in de lijst</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; already exists. Overwrite this file?</source>
        <translation>Het bestand &apos;%s&apos; bestaat al. Wilt u het overschrijven?</translation>
    </message>
    <message>
        <source>An error occurred while saveing file &apos;%s&apos;</source>
        <translation>Fout bij het opslaan van het bestand &apos;%s&apos;</translation>
    </message>
    <message>
        <source>An error occurred while saveing file &apos;%s&apos;
%s</source>
        <translation>Fout bij het opslaan van het bestand &apos;%s&apos;
%s</translation>
    </message>
    <message>
        <source>Error executing command &apos;%s&apos;, errorcode %d</source>
        <translation>Fout bij het uitvoeren van de opdracht &apos;%s&apos;, foutcode %d</translation>
    </message>
    <message>
        <source>Error while executing program &apos;%s&apos;. %s</source>
        <translation>Fout bij het uitvoeren van het programma &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Cannot write report. Directory &apos;%s&apos; not found</source>
        <translation>Kan het rapport niet schrijven. Map &apos;%s&apos; niet gevonden</translation>
    </message>
    <message>
        <source>Error in iAMT query to remote host &apos;%s&apos;. %s</source>
        <translation>Fout bij de iAMT-query naar de externe computer &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Error in IPMI query to remote host &apos;%s&apos;. %s</source>
        <translation>Fout bij de IPMI-query naar de externe computer &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Error in SNMP query to remote host &apos;%s&apos;. %s</source>
        <translation>Fout bij de SNMP-query naar de externe computer &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Scanning iAMT information</source>
        <translation>iAMT-gegevens worden gelezen</translation>
    </message>
    <message>
        <source>Scanning IPMI information</source>
        <translation>IPMI-gegevens worden gelezen</translation>
    </message>
    <message>
        <source>Scanning SNMP information</source>
        <translation>SNMP-gegevens worden gelezen</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Onbekend</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Inschakelen</translation>
    </message>
    <message>
        <source>Sending command...</source>
        <translation>Opdracht wordt verzonden...</translation>
    </message>
    <message>
        <source>Wake up command was sent to host &apos;%s&apos;</source>
        <translation>De wekopdracht is naar de computer &apos;%s&apos; verzonden</translation>
    </message>
    <message>
        <source>StandBy</source>
        <translation>Stand-by</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>Slaapstand</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Uitschakelen</translation>
    </message>
    <message>
        <source>S0: working</source>
        <translation>S0: in werking</translation>
    </message>
    <message>
        <source>S1: clock stopped, context ok</source>
        <translation>S1: klok gestopt, context behouden</translation>
    </message>
    <message>
        <source>S2: clock stopped, context lost</source>
        <translation>S2: klok gestopt, context verloren</translation>
    </message>
    <message>
        <source>S3: suspend-to-RAM</source>
        <translation>S3: slaapstand in RAM</translation>
    </message>
    <message>
        <source>S4: suspend-to-Disk</source>
        <translation>S4: slaapstand op schijf</translation>
    </message>
    <message>
        <source>S5: soft off</source>
        <translation>S5: zacht uitgeschakeld</translation>
    </message>
    <message>
        <source>S4/S5: soft off, either S4 or S5</source>
        <translation>S4/S5: zacht uitgeschakeld, S4 of S5</translation>
    </message>
    <message>
        <source>G3: mechanical off</source>
        <translation>G3: mechanisch uitgeschakeld</translation>
    </message>
    <message>
        <source>S1-S3: sleeping</source>
        <translation>S1-S3: slaapstand</translation>
    </message>
    <message>
        <source>S1-S4: sleeping</source>
        <translation>S1-S4: slaapstand</translation>
    </message>
    <message>
        <source>soft off by override</source>
        <translation>uitgeschakeld door overschrijving</translation>
    </message>
    <message>
        <source>legacy on</source>
        <translation>ingeschakeld (legacy)</translation>
    </message>
    <message>
        <source>legacy soft-off</source>
        <translation>zacht uitgeschakeld (legacy)</translation>
    </message>
</context>
<context>
    <name>TExport</name>
    <message>
        <source>Expand all</source>
        <translation>Alles uitvouwen</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Sensorlogboek</translation>
    </message>
    <message>
        <source>Collaps all</source>
        <translation>Alles samenvouwen</translation>
    </message>
    <message>
        <source>The names of actual companies and products mentioned herein may be the trademarks of their respective owners.</source>
        <translation>De hierin genoemde namen van bestaande bedrijven en producten kunnen handelsmerken van hun respectieve eigenaren zijn.</translation>
    </message>
    <message>
        <source>Writing data: %s</source>
        <translation>Gegevens worden geschreven: %s</translation>
    </message>
    <message>
        <source>Creating document...</source>
        <translation>Document wordt gemaakt...</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; not found</source>
        <translation>Word-sjabloon &apos;%s&apos; niet gevonden</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; is damaged or no Word template</source>
        <translation>Het Word-sjabloon &apos;%s&apos; is beschadigd of geen Word-sjabloon</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; has no paragraph style &apos;%s&apos;</source>
        <translation>Het Word-sjabloon &apos;%s&apos; heeft geen alineastijl &apos;%s&apos;</translation>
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
    <name>ostero::ui::TDevicePane</name>
    <message>
        <source>Add Device...</source>
        <translation>Apparaat toevoegen...</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschappen</translation>
    </message>
    <message>
        <source>Remove from this list</source>
        <translation>Uit deze lijst verwijderen</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormClientProperties</name>
    <message>
        <source>Device Properties</source>
        <translation>Apparaateigenschappen</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschappen</translation>
    </message>
    <message>
        <source>Remote Access</source>
        <translation>Externe toegang</translation>
    </message>
    <message>
        <source>Devicename:</source>
        <translation>Apparaatnaam:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschrijving:</translation>
    </message>
    <message>
        <source>IP address 1:</source>
        <translation>IP-adres 1:</translation>
    </message>
    <message>
        <source>MAC address:</source>
        <translation>MAC-adres:</translation>
    </message>
    <message>
        <source>IP address 2:</source>
        <translation>IP-adres 2:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Groep:</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Geen)</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Categorie:</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Periphery</source>
        <translation>Randapparaat</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Controleren</translation>
    </message>
    <message>
        <source>Query Vigant</source>
        <translation>Vigant opvragen</translation>
    </message>
    <message>
        <source>Query iAMT</source>
        <translation>iAMT opvragen</translation>
    </message>
    <message>
        <source>Query IPMI</source>
        <translation>IPMI opvragen</translation>
    </message>
    <message>
        <source>Enable Wakeup on LAN</source>
        <translation>Wake-on-LAN inschakelen</translation>
    </message>
    <message>
        <source>Enable Configuration</source>
        <translation>Configuratie inschakelen</translation>
    </message>
    <message>
        <source>Enable Remote Desktop</source>
        <translation>Extern bureaublad inschakelen</translation>
    </message>
    <message>
        <source>Query SNMP</source>
        <translation>SNMP opvragen</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Wachtwoord:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Gebruikersnaam:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Poort:</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>Opdracht:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Deze computer</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormExport</name>
    <message>
        <source>Report Assistent</source>
        <translation>Rapportassistent</translation>
    </message>
    <message>
        <source>Ostero Remote</source>
        <translation>Ostero Remote</translation>
    </message>
    <message>
        <source>Ostero</source>
        <translation>Ostero</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versie</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Welkom</translation>
    </message>
    <message>
        <source>This Assistant helps you to save or export the whole or a part of the report.</source>
        <translation>Deze assistent helpt u het hele rapport of een deel ervan op te slaan of te exporteren.</translation>
    </message>
    <message>
        <source>Click Next to continue</source>
        <translation>Klik op &apos;Volgende&apos; om door te gaan</translation>
    </message>
    <message>
        <source>Please select the fileformat and filename</source>
        <translation>Kies de bestandsindeling en de bestandsnaam</translation>
    </message>
    <message>
        <source>Export chart only</source>
        <translation>Alleen de grafiek exporteren</translation>
    </message>
    <message>
        <source>Fileformat</source>
        <translation>Bestandsindeling</translation>
    </message>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Taveric-rapport (*.trp)</translation>
    </message>
    <message>
        <source>HTML document (*.htm)</source>
        <translation>HTML-document (*.htm)</translation>
    </message>
    <message>
        <source>MIME HTML document (*.mht)</source>
        <translation>MIME HTML-document (*.mht)</translation>
    </message>
    <message>
        <source>XML document (*.xml)</source>
        <translation>XML-document (*.xml)</translation>
    </message>
    <message>
        <source>JSON document (*.json)</source>
        <translation>JSON-document (*.json)</translation>
    </message>
    <message>
        <source>Textfile (*.csv)</source>
        <translation>Tekstbestand (*.csv)</translation>
    </message>
    <message>
        <source>Textfile (*.txt)</source>
        <translation>Tekstbestand (*.txt)</translation>
    </message>
    <message>
        <source>Grafikfile (*.wmf)</source>
        <translation>Afbeeldingsbestand (*.wmf)</translation>
    </message>
    <message>
        <source>Word document (*.docx)</source>
        <translation>Word-document (*.docx)</translation>
    </message>
    <message>
        <source>The Word document is written to the file and then opened in the desktop&apos;s word processor.</source>
        <translation>Het Word-document wordt naar het bestand geschreven en daarna geopend in de tekstverwerker van het bureaublad.</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>Bestandsnaam:</translation>
    </message>
    <message>
        <source>Contents of the report:</source>
        <translation>Inhoud van het rapport:</translation>
    </message>
    <message>
        <source>Additional Commentary:</source>
        <translation>Aanvullende opmerking:</translation>
    </message>
    <message>
        <source>Date were found, that were marked as &quot;private&quot;. Be careful if you publish private data.</source>
        <translation>Er zijn gegevens gevonden die als &quot;privé&quot; zijn gemarkeerd. Wees voorzichtig als u privégegevens publiceert.</translation>
    </message>
    <message>
        <source>Yes, save private information to report</source>
        <translation>Ja, privégegevens in het rapport opslaan</translation>
    </message>
    <message>
        <source>Click here to open the report file</source>
        <translation>Klik hier om het rapportbestand te openen</translation>
    </message>
    <message>
        <source>Press OK to close the assistent</source>
        <translation>Klik op &apos;OK&apos; om de assistent te sluiten</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Vorige</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Volgende &gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Report has been saved successfully</source>
        <translation>Het rapport is opgeslagen</translation>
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
    <name>ostero::ui::TFormPowerOptions</name>
    <message>
        <source>Power Options</source>
        <translation>Energiebeheer</translation>
    </message>
    <message>
        <source>Current Power State:</source>
        <translation>Huidige energiestatus:</translation>
    </message>
    <message>
        <source>Wake up on LAN</source>
        <translation>Wake-on-LAN</translation>
    </message>
    <message>
        <source>Vigant Power Options</source>
        <translation>Vigant-energiebeheer</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Opnieuw opstarten</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>iAMT Power Options</source>
        <translation>iAMT-energiebeheer</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Uit- en inschakelen</translation>
    </message>
    <message>
        <source>IPMI Power Options</source>
        <translation>IPMI-energiebeheer</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Uitschakelen</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Inschakelen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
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
        <source>&amp;Error entrys</source>
        <translation>&amp;Fouten</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>&amp;Waarschuwingen</translation>
    </message>
    <message>
        <source>Check Date Range</source>
        <translation>Datumbereik controleren</translation>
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
    <message>
        <source>Te&amp;xt:</source>
        <translation>&amp;Tekst:</translation>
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
    <message>
        <source>This computer</source>
        <translation>Deze computer</translation>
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
    <name>ostero::ui::TTestsPage</name>
    <message>
        <source>Functiontests</source>
        <translation>Functietests</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Stresstest</source>
        <translation>Stresstest</translation>
    </message>
    <message>
        <source>Autologon Password:</source>
        <translation>Wachtwoord voor automatisch aanmelden:</translation>
    </message>
    <message>
        <source>&amp;Log sensor informations</source>
        <translation>Sensorgegevens &amp;vastleggen</translation>
    </message>
    <message>
        <source>Some tests read whole disks only with administrator rights</source>
        <translation>Sommige tests lezen volledige schijven alleen met beheerdersrechten</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Geen</translation>
    </message>
    <message>
        <source>Automatic R&amp;estarts</source>
        <translation>Automatisch opnieuw op&amp;starten</translation>
    </message>
    <message>
        <source>St&amp;art</source>
        <translation>S&amp;tarten</translation>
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
