<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Captions</name>
    <message>
        <source>Basic information</source>
        <translation>Basisinformationen</translation>
    </message>
    <message>
        <source>Hardwaredevices</source>
        <translation>Hardwaregeräte</translation>
    </message>
    <message>
        <source>Systeminformation</source>
        <translation>Systeminformationen</translation>
    </message>
    <message>
        <source>Testresults</source>
        <translation>Testergebnisse</translation>
    </message>
    <message>
        <source>Software Preinstallation</source>
        <translation>Software-Vorinstallation</translation>
    </message>
    <message>
        <source>Commentary</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Sensors and usage</source>
        <translation>Sensoren und Auslastung</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Sensorprotokoll</translation>
    </message>
    <message>
        <source>iAMT information</source>
        <translation>iAMT-Informationen</translation>
    </message>
    <message>
        <source>IPMI information</source>
        <translation>IPMI-Informationen</translation>
    </message>
    <message>
        <source>SNMP information</source>
        <translation>SNMP-Informationen</translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation>Systemübersicht</translation>
    </message>
    <message>
        <source>Program modules</source>
        <translation>Programmmodule</translation>
    </message>
    <message>
        <source>Scanning sensors and usage</source>
        <translation>Sensoren und Auslastung werden gelesen</translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation>Betriebssystem</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Uhrzeit</translation>
    </message>
    <message>
        <source>System name</source>
        <translation>Systemname</translation>
    </message>
    <message>
        <source>System serial number</source>
        <translation>Seriennummer des Systems</translation>
    </message>
    <message>
        <source>No information available</source>
        <translation>Keine Informationen verfügbar</translation>
    </message>
    <message>
        <source>Saving report...</source>
        <translation>Bericht wird gespeichert...</translation>
    </message>
    <message>
        <source>Taveric Reports (*.trp)</source>
        <translation>Taveric-Berichte (*.trp)</translation>
    </message>
    <message>
        <source>Export to HTML document...</source>
        <translation>Export in ein HTML-Dokument...</translation>
    </message>
    <message>
        <source>HTML documents (*.htm)</source>
        <translation>HTML-Dokumente (*.htm)</translation>
    </message>
    <message>
        <source>Export to MIME HTML document...</source>
        <translation>Export in ein MIME-HTML-Dokument...</translation>
    </message>
    <message>
        <source>MIME HTML documents (*.mht)</source>
        <translation>MIME-HTML-Dokumente (*.mht)</translation>
    </message>
    <message>
        <source>Export to XML document...</source>
        <translation>Export in ein XML-Dokument...</translation>
    </message>
    <message>
        <source>XML documents (*.xml)</source>
        <translation>XML-Dokumente (*.xml)</translation>
    </message>
    <message>
        <source>Export to JSON document...</source>
        <translation>Export in ein JSON-Dokument...</translation>
    </message>
    <message>
        <source>JSON documents (*.json)</source>
        <translation>JSON-Dokumente (*.json)</translation>
    </message>
    <message>
        <source>Export to textfile...</source>
        <translation>Export in eine Textdatei...</translation>
    </message>
    <message>
        <source>Textfiles (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Textfiles (*.csv)</source>
        <translation>Textdateien (*.csv)</translation>
    </message>
    <message>
        <source>Export to grafikfile...</source>
        <translation>Export in eine Grafikdatei...</translation>
    </message>
    <message>
        <source>Grafikfiles (*.wmf)</source>
        <translation>Grafikdateien (*.wmf)</translation>
    </message>
    <message>
        <source>Export to Word document...</source>
        <translation>Export in ein Word-Dokument...</translation>
    </message>
    <message>
        <source>Word documents (*.docx)</source>
        <translation>Word-Dokumente (*.docx)</translation>
    </message>
    <message>
        <source>Password is invalid...</source>
        <translation>Das Kennwort ist ungültig...</translation>
    </message>
    <message>
        <source>Username or password is invalid...</source>
        <translation>Der Benutzername oder das Kennwort ist ungültig...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Cannot load library &apos;%s&apos;</source>
        <translation>Die Bibliothek &apos;%s&apos; kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Cannot get Entrypoint for function &apos;%s&apos; in library &apos;%s&apos;</source>
        <translation>Kein Einsprungpunkt für die Funktion &apos;%s&apos; in der Bibliothek &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; is a new file format. You have to update the program to read this file.</source>
        <translation>Die Datei &apos;%s&apos; hat ein neueres Dateiformat. Aktualisieren Sie das Programm, um diese Datei zu lesen.</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; is not a valid report file, or the file is damaged!</source>
        <translation>Die Datei &apos;%s&apos; ist keine gültige Berichtsdatei, oder sie ist beschädigt!</translation>
    </message>
    <message>
        <source>Obtaining information...</source>
        <translation>Informationen werden abgerufen...</translation>
    </message>
    <message>
        <source>Initializing module %s...</source>
        <translation>Modul %s wird initialisiert...</translation>
    </message>
    <message>
        <source>Scanning hardware devices...</source>
        <translation>Hardwaregeräte werden erfasst...</translation>
    </message>
    <message>
        <source>Scanning Windows System Information...</source>
        <translation>Systeminformationen werden erfasst...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Getrennt...</translation>
    </message>
    <message>
        <source>Cannot get connection to Taveric Vigant. Please check that Taveric Vigant is running as service or application.</source>
        <translation>Keine Verbindung zu Taveric Vigant. Bitte prüfen Sie, ob Taveric Vigant als Dienst oder Anwendung läuft.</translation>
    </message>
    <message>
        <source>Reading test results...</source>
        <translation>Testergebnisse werden gelesen...</translation>
    </message>
    <message>
        <source>Reading Sensorlog data</source>
        <translation>Sensorprotokoll wird gelesen</translation>
    </message>
    <message>
        <source>An error occurred while reading sensorlogfile &apos;%s&apos;: %s</source>
        <translation>Beim Lesen der Sensorprotokolldatei &apos;%s&apos; ist ein Fehler aufgetreten: %s</translation>
    </message>
    <message>
        <source>Errormessage from service Taveric Vigant received: %s</source>
        <translation>Fehlermeldung vom Dienst Taveric Vigant erhalten: %s</translation>
    </message>
    <message>
        <source>Errormessage from remote host &apos;%s&apos; received: %s</source>
        <translation>Fehlermeldung vom entfernten Computer &apos;%s&apos; erhalten: %s</translation>
    </message>
    <message>
        <source>Error in query to remote host &apos;%s&apos;. %s</source>
        <translation>Fehler bei der Abfrage des entfernten Computers &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>The service %s has stopped working. Restart the service?</source>
        <translation>Der Dienst %s arbeitet nicht mehr. Den Dienst neu starten?</translation>
    </message>
    <message>
        <source>Starting service &apos;%s&apos;...</source>
        <translation>Dienst &apos;%s&apos; wird gestartet...</translation>
    </message>
    <message>
        <source>Illegal answer received: %s</source>
        <translation>Ungültige Antwort erhalten: %s</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; not found</source>
        <translation>Die Datei &apos;%s&apos; wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Cannot find text &apos;%s&apos;</source>
        <translation>Der Text &apos;%s&apos; wurde nicht gefunden</translation>
    </message>
    <message>
        <source>No error entrys found</source>
        <translation>Keine Fehlereinträge gefunden</translation>
    </message>
    <message>
        <source>No warnings found</source>
        <translation>Keine Warnungen gefunden</translation>
    </message>
    <message>
        <source>Cannot find another occurrence of the text</source>
        <translation>Der Text kommt nicht noch einmal vor</translation>
    </message>
    <message>
        <source>No more error entrys found</source>
        <translation>Keine weiteren Fehlereinträge gefunden</translation>
    </message>
    <message>
        <source>No more warnings found</source>
        <translation>Keine weiteren Warnungen gefunden</translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; not found</source>
        <translation>Das Verzeichnis &apos;%s&apos; wurde nicht gefunden</translation>
    </message>
    <message>
        <source>No differences found!</source>
        <translation>Keine Unterschiede gefunden!</translation>
    </message>
    <message>
        <source>No more differences found!</source>
        <translation>Keine weiteren Unterschiede gefunden!</translation>
    </message>
    <message>
        <source>No previous differences found</source>
        <translation>Keine vorherigen Unterschiede gefunden</translation>
    </message>
    <message>
        <source>Error in query service Taveric Vigant over shared mem.</source>
        <translation>Fehler bei der Abfrage des Dienstes Taveric Vigant über den gemeinsamen Speicher.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem.</source>
        <translation>Zeitüberschreitung bei der Abfrage des Dienstes Taveric Vigant über den gemeinsamen Speicher.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem. The service is blocked.</source>
        <translation>Zeitüberschreitung bei der Abfrage des Dienstes Taveric Vigant über den gemeinsamen Speicher. Der Dienst ist blockiert.</translation>
    </message>
    <message>
        <source>Cannot get remote access to host &apos;%s&apos;.</source>
        <translation>Auf den entfernten Computer &apos;%s&apos; kann nicht zugegriffen werden.</translation>
    </message>
    <message>
        <source>Cannot get remote access to host &apos;%s&apos;. %s</source>
        <translation>Auf den entfernten Computer &apos;%s&apos; kann nicht zugegriffen werden. %s</translation>
    </message>
    <message>
        <source>Connecting host %s...</source>
        <translation>Verbindung mit %s wird hergestellt...</translation>
    </message>
    <message>
        <source>The device list &apos;%s&apos; cannot be read: %s</source>
        <translation>Die Geräteliste &apos;%s&apos; kann nicht gelesen werden: %s</translation>
    </message>
    <message>
        <source>The device list &apos;%s&apos; cannot be written: %s</source>
        <translation>Die Geräteliste &apos;%s&apos; kann nicht geschrieben werden: %s</translation>
    </message>
    <message>
        <source>In the device list &apos;%s&apos;, &quot;%s&quot; of the device &apos;%s&apos; is not a number: &apos;%s&apos;</source>
        <translation>In der Geräteliste &apos;%s&apos; ist &quot;%s&quot; des Geräts &apos;%s&apos; keine Zahl: &apos;%s&apos;</translation>
    </message>
    <message>
        <source>The Wake-on-LAN port &apos;%s&apos; is not a number from 0 to 65535</source>
        <translation>Der Wake-on-LAN-Port &apos;%s&apos; ist keine Zahl von 0 bis 65535</translation>
    </message>
    <message>
        <source>A device needs a name or an IP address</source>
        <translation>Ein Gerät braucht einen Namen oder eine IP-Adresse</translation>
    </message>
    <message>
        <source>A device named &apos;%s&apos; is already in the list</source>
        <translation>Ein Gerät namens &apos;%s&apos; ist bereits in der Liste</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; already exists. Overwrite this file?</source>
        <translation>Die Datei &apos;%s&apos; ist bereits vorhanden. Soll sie überschrieben werden?</translation>
    </message>
    <message>
        <source>An error occurred while saveing file &apos;%s&apos;</source>
        <translation>Beim Speichern der Datei &apos;%s&apos; ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>An error occurred while saveing file &apos;%s&apos;
%s</source>
        <translation>Beim Speichern der Datei &apos;%s&apos; ist ein Fehler aufgetreten
%s</translation>
    </message>
    <message>
        <source>Error executing command &apos;%s&apos;, errorcode %d</source>
        <translation>Fehler beim Ausführen des Befehls &apos;%s&apos;, Fehlercode %d</translation>
    </message>
    <message>
        <source>Error while executing program &apos;%s&apos;. %s</source>
        <translation>Fehler beim Ausführen des Programms &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Cannot write report. Directory &apos;%s&apos; not found</source>
        <translation>Der Bericht kann nicht geschrieben werden. Das Verzeichnis &apos;%s&apos; wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Error in iAMT query to remote host &apos;%s&apos;. %s</source>
        <translation>Fehler bei der iAMT-Abfrage des entfernten Computers &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Error in IPMI query to remote host &apos;%s&apos;. %s</source>
        <translation>Fehler bei der IPMI-Abfrage des entfernten Computers &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Error in SNMP query to remote host &apos;%s&apos;. %s</source>
        <translation>Fehler bei der SNMP-Abfrage des entfernten Computers &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Scanning iAMT information</source>
        <translation>iAMT-Informationen werden gelesen</translation>
    </message>
    <message>
        <source>Scanning IPMI information</source>
        <translation>IPMI-Informationen werden gelesen</translation>
    </message>
    <message>
        <source>Scanning SNMP information</source>
        <translation>SNMP-Informationen werden gelesen</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>Sending command...</source>
        <translation>Befehl wird gesendet...</translation>
    </message>
    <message>
        <source>Wake up command was sent to host &apos;%s&apos;</source>
        <translation>Der Weckbefehl wurde an den Computer &apos;%s&apos; gesendet</translation>
    </message>
    <message>
        <source>StandBy</source>
        <translation>Standby</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>Ruhezustand</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>S0: working</source>
        <translation>S0: in Betrieb</translation>
    </message>
    <message>
        <source>S1: clock stopped, context ok</source>
        <translation>S1: Takt angehalten, Kontext erhalten</translation>
    </message>
    <message>
        <source>S2: clock stopped, context lost</source>
        <translation>S2: Takt angehalten, Kontext verloren</translation>
    </message>
    <message>
        <source>S3: suspend-to-RAM</source>
        <translation>S3: Bereitschaft (Suspend-to-RAM)</translation>
    </message>
    <message>
        <source>S4: suspend-to-Disk</source>
        <translation>S4: Ruhezustand (Suspend-to-Disk)</translation>
    </message>
    <message>
        <source>S5: soft off</source>
        <translation>S5: ausgeschaltet (Soft-Off)</translation>
    </message>
    <message>
        <source>S4/S5: soft off, either S4 or S5</source>
        <translation>S4/S5: ausgeschaltet, S4 oder S5</translation>
    </message>
    <message>
        <source>G3: mechanical off</source>
        <translation>G3: mechanisch ausgeschaltet</translation>
    </message>
    <message>
        <source>S1-S3: sleeping</source>
        <translation>S1-S3: Energiesparmodus</translation>
    </message>
    <message>
        <source>S1-S4: sleeping</source>
        <translation>S1-S4: Energiesparmodus</translation>
    </message>
    <message>
        <source>soft off by override</source>
        <translation>ausgeschaltet durch Übersteuerung</translation>
    </message>
    <message>
        <source>legacy on</source>
        <translation>eingeschaltet (Legacy)</translation>
    </message>
    <message>
        <source>legacy soft-off</source>
        <translation>ausgeschaltet (Legacy)</translation>
    </message>
</context>
<context>
    <name>TExport</name>
    <message>
        <source>Expand all</source>
        <translation>Alle aufklappen</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Sensorprotokoll</translation>
    </message>
    <message>
        <source>Collaps all</source>
        <translation>Alle zuklappen</translation>
    </message>
    <message>
        <source>The names of actual companies and products mentioned herein may be the trademarks of their respective owners.</source>
        <translation>Die hier genannten Namen von Unternehmen und Produkten können Marken ihrer jeweiligen Inhaber sein.</translation>
    </message>
    <message>
        <source>Writing data: %s</source>
        <translation>Daten werden geschrieben: %s</translation>
    </message>
    <message>
        <source>Creating document...</source>
        <translation>Dokument wird erstellt...</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; not found</source>
        <translation>Die Word-Vorlage &apos;%s&apos; wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; is damaged or no Word template</source>
        <translation>Die Word-Vorlage &apos;%s&apos; ist beschädigt oder keine Word-Vorlage</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; has no paragraph style &apos;%s&apos;</source>
        <translation>Die Word-Vorlage &apos;%s&apos; hat keine Absatzformatvorlage &apos;%s&apos;</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Taveric-Bericht (*.trp)</translation>
    </message>
    <message>
        <source>Sobrane Report (*.srp)</source>
        <translation>Sobrane-Bericht (*.srp)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TDevicePane</name>
    <message>
        <source>Add Device...</source>
        <translation>Gerät hinzufügen...</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Remove from this list</source>
        <translation>Aus dieser Liste entfernen</translation>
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
        <translation>Geräteeigenschaften</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Remote Access</source>
        <translation>Fernzugriff</translation>
    </message>
    <message>
        <source>Devicename:</source>
        <translation>Gerätename:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>IP address 1:</source>
        <translation>IP-Adresse 1:</translation>
    </message>
    <message>
        <source>MAC address:</source>
        <translation>MAC-Adresse:</translation>
    </message>
    <message>
        <source>IP address 2:</source>
        <translation>IP-Adresse 2:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Gruppe:</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Keine)</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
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
        <translation>Peripheriegerät</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Query Vigant</source>
        <translation>Vigant abfragen</translation>
    </message>
    <message>
        <source>Query iAMT</source>
        <translation>iAMT abfragen</translation>
    </message>
    <message>
        <source>Query IPMI</source>
        <translation>IPMI abfragen</translation>
    </message>
    <message>
        <source>Enable Wakeup on LAN</source>
        <translation>Wake-on-LAN aktivieren</translation>
    </message>
    <message>
        <source>Enable Configuration</source>
        <translation>Konfiguration aktivieren</translation>
    </message>
    <message>
        <source>Enable Remote Desktop</source>
        <translation>Remotedesktop aktivieren</translation>
    </message>
    <message>
        <source>Query SNMP</source>
        <translation>SNMP abfragen</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Kennwort:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>Befehl:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Dieser Computer</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormExport</name>
    <message>
        <source>Report Assistent</source>
        <translation>Berichtsassistent</translation>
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
        <translation>Version</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>This Assistant helps you to save or export the whole or a part of the report.</source>
        <translation>Dieser Assistent hilft Ihnen, den ganzen Bericht oder einen Teil davon zu speichern oder zu exportieren.</translation>
    </message>
    <message>
        <source>Click Next to continue</source>
        <translation>Klicken Sie auf „Weiter“, um fortzufahren</translation>
    </message>
    <message>
        <source>Please select the fileformat and filename</source>
        <translation>Wählen Sie das Dateiformat und den Dateinamen</translation>
    </message>
    <message>
        <source>Export chart only</source>
        <translation>Nur das Diagramm exportieren</translation>
    </message>
    <message>
        <source>Fileformat</source>
        <translation>Dateiformat</translation>
    </message>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Taveric-Bericht (*.trp)</translation>
    </message>
    <message>
        <source>HTML document (*.htm)</source>
        <translation>HTML-Dokument (*.htm)</translation>
    </message>
    <message>
        <source>MIME HTML document (*.mht)</source>
        <translation>MIME-HTML-Dokument (*.mht)</translation>
    </message>
    <message>
        <source>XML document (*.xml)</source>
        <translation>XML-Dokument (*.xml)</translation>
    </message>
    <message>
        <source>JSON document (*.json)</source>
        <translation>JSON-Dokument (*.json)</translation>
    </message>
    <message>
        <source>Textfile (*.csv)</source>
        <translation>Textdatei (*.csv)</translation>
    </message>
    <message>
        <source>Textfile (*.txt)</source>
        <translation>Textdatei (*.txt)</translation>
    </message>
    <message>
        <source>Grafikfile (*.wmf)</source>
        <translation>Grafikdatei (*.wmf)</translation>
    </message>
    <message>
        <source>Word document (*.docx)</source>
        <translation>Word-Dokument (*.docx)</translation>
    </message>
    <message>
        <source>The Word document is written to the file and then opened in the desktop&apos;s word processor.</source>
        <translation>Das Word-Dokument wird in die Datei geschrieben und danach im Textverarbeitungsprogramm des Desktops geöffnet.</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Contents of the report:</source>
        <translation>Inhalt des Berichts:</translation>
    </message>
    <message>
        <source>Additional Commentary:</source>
        <translation>Zusätzlicher Kommentar:</translation>
    </message>
    <message>
        <source>Date were found, that were marked as &quot;private&quot;. Be careful if you publish private data.</source>
        <translation>Es wurden Daten gefunden, die als &quot;privat&quot; gekennzeichnet sind. Seien Sie vorsichtig, wenn Sie private Daten veröffentlichen.</translation>
    </message>
    <message>
        <source>Yes, save private information to report</source>
        <translation>Ja, private Informationen im Bericht speichern</translation>
    </message>
    <message>
        <source>Click here to open the report file</source>
        <translation>Hier klicken, um die Berichtsdatei zu öffnen</translation>
    </message>
    <message>
        <source>Press OK to close the assistent</source>
        <translation>Klicken Sie auf „OK“, um den Assistenten zu schließen</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Zurück</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Weiter &gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Report has been saved successfully</source>
        <translation>Der Bericht wurde erfolgreich gespeichert</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormMain</name>
    <message>
        <source>Hardware and system information</source>
        <translation>Hardware- und Systeminformationen</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormPowerOptions</name>
    <message>
        <source>Power Options</source>
        <translation>Energieoptionen</translation>
    </message>
    <message>
        <source>Current Power State:</source>
        <translation>Aktueller Energiezustand:</translation>
    </message>
    <message>
        <source>Wake up on LAN</source>
        <translation>Wake-on-LAN</translation>
    </message>
    <message>
        <source>Vigant Power Options</source>
        <translation>Vigant-Energieoptionen</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Herunterfahren</translation>
    </message>
    <message>
        <source>iAMT Power Options</source>
        <translation>iAMT-Energieoptionen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen (Reset)</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Aus- und einschalten</translation>
    </message>
    <message>
        <source>IPMI Power Options</source>
        <translation>IPMI-Energieoptionen</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormSearch</name>
    <message>
        <source>Search...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>&amp;Fehlereinträge</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>&amp;Warnungen</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMenuBand</name>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Bericht</translation>
    </message>
    <message>
        <source>View a report file</source>
        <translation>Eine Berichtsdatei anzeigen</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suche</translation>
    </message>
    <message>
        <source>Scan directory with report files</source>
        <translation>Ein Verzeichnis mit Berichtsdateien durchsuchen</translation>
    </message>
    <message>
        <source>S&amp;ystem information</source>
        <translation>S&amp;ysteminformationen</translation>
    </message>
    <message>
        <source>Hardware and Systeminformation</source>
        <translation>Hardware- und Systeminformationen</translation>
    </message>
    <message>
        <source>Hardware&amp;tests</source>
        <translation>H&amp;ardwaretests</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Programdescription</source>
        <translation>Programmbeschreibung</translation>
    </message>
    <message>
        <source>Program&amp;options</source>
        <translation>Programm&amp;optionen</translation>
    </message>
    <message>
        <source>Information and settings</source>
        <translation>Informationen und Einstellungen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Programm beenden</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMyTreeView</name>
    <message>
        <source>Click here to follow the link</source>
        <translation>Hier klicken, um dem Link zu folgen</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportModel</name>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Old value</source>
        <translation>Alter Wert</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>New value</source>
        <translation>Neuer Wert</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportPage</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open a report file</source>
        <translation>Eine Berichtsdatei öffnen</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>Compare with a second file</source>
        <translation>Mit einer zweiten Datei vergleichen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save or export</source>
        <translation>Speichern oder exportieren</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>Search text or entrys in the report</source>
        <translation>Text oder Einträge im Bericht suchen</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Find next ocurrence</source>
        <translation>Nächstes Vorkommen suchen</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Vergleich läuft...</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSearchPage</name>
    <message>
        <source>Select a directory to examine:</source>
        <translation>Wählen Sie das zu durchsuchende Verzeichnis:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Verzeichnis:</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>&amp;Fehlereinträge</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>&amp;Warnungen</translation>
    </message>
    <message>
        <source>Check Date Range</source>
        <translation>Zeitraum prüfen</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Beginn:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Letzte Änderung</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Scanned: %1, Found: %2</source>
        <translation>Durchsucht: %1, gefunden: %2</translation>
    </message>
    <message>
        <source>, Search canceled</source>
        <translation>, Suche abgebrochen</translation>
    </message>
    <message>
        <source>Te&amp;xt:</source>
        <translation>&amp;Text:</translation>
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
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>Close Compare</source>
        <translation>Vergleich schließen</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Power Options</source>
        <translation>Energieoptionen</translation>
    </message>
    <message>
        <source>Remote Desktop</source>
        <translation>Remotedesktop</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Compare with a report file</source>
        <translation>Mit einer Berichtsdatei vergleichen</translation>
    </message>
    <message>
        <source>Closes the compare mode</source>
        <translation>Beendet den Vergleichsmodus</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Getrennt...</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Vergleich läuft...</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Dieser Computer</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoSession</name>
    <message>
        <source>This computer</source>
        <translation>Dieser Computer</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TTestsPage</name>
    <message>
        <source>Functiontests</source>
        <translation>Funktionstests</translation>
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
        <translation>Kennwort für die automatische Anmeldung:</translation>
    </message>
    <message>
        <source>&amp;Log sensor informations</source>
        <translation>Sensordaten &amp;protokollieren</translation>
    </message>
    <message>
        <source>Some tests read whole disks only with administrator rights</source>
        <translation>Einige Tests lesen ganze Laufwerke nur mit Administratorrechten</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Automatic R&amp;estarts</source>
        <translation>Automatische &amp;Neustarts</translation>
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
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Goto previous difference (F7)</source>
        <translation>Zum vorigen Unterschied (F7)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Goto next difference (F8)</source>
        <translation>Zum nächsten Unterschied (F8)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TViewActions</name>
    <message>
        <source>Copy chart</source>
        <translation>Diagramm kopieren</translation>
    </message>
    <message>
        <source>Copy text</source>
        <translation>Text kopieren</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;Expand</source>
        <translation>&amp;Aufklappen</translation>
    </message>
    <message>
        <source>&amp;Collapse</source>
        <translation>&amp;Zuklappen</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>Debug-Modus</translation>
    </message>
    <message>
        <source>Previous Difference</source>
        <translation>Vorheriger Unterschied</translation>
    </message>
    <message>
        <source>Next Difference</source>
        <translation>Nächster Unterschied</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
</TS>
