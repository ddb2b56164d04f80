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
    <name>ostero::ui::TFormMain</name>
    <message>
        <source>Hardware and system information</source>
        <translation>Hardware- und Systeminformationen</translation>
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
</context>
<context>
    <name>ostero::ui::TSysInfoSession</name>
    <message>
        <source>This computer</source>
        <translation>Dieser Computer</translation>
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
