<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>Captions</name>
    <message>
        <source>Basic information</source>
        <translation>Informacje podstawowe</translation>
    </message>
    <message>
        <source>Hardwaredevices</source>
        <translation>Urządzenia sprzętowe</translation>
    </message>
    <message>
        <source>Systeminformation</source>
        <translation>Informacje o systemie</translation>
    </message>
    <message>
        <source>Testresults</source>
        <translation>Wyniki testów</translation>
    </message>
    <message>
        <source>Software Preinstallation</source>
        <translation>Oprogramowanie preinstalowane</translation>
    </message>
    <message>
        <source>Commentary</source>
        <translation>Komentarz</translation>
    </message>
    <message>
        <source>Sensors and usage</source>
        <translation>Czujniki i obciążenie</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Dziennik czujników</translation>
    </message>
    <message>
        <source>iAMT information</source>
        <translation>Informacje iAMT</translation>
    </message>
    <message>
        <source>IPMI information</source>
        <translation>Informacje IPMI</translation>
    </message>
    <message>
        <source>SNMP information</source>
        <translation>Informacje SNMP</translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation>Przegląd systemu</translation>
    </message>
    <message>
        <source>Program modules</source>
        <translation>Moduły programu</translation>
    </message>
    <message>
        <source>Scanning sensors and usage</source>
        <translation>Odczyt czujników i obciążenia</translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation>System operacyjny</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Data/godzina</translation>
    </message>
    <message>
        <source>System name</source>
        <translation>Nazwa systemu</translation>
    </message>
    <message>
        <source>System serial number</source>
        <translation>Numer seryjny systemu</translation>
    </message>
    <message>
        <source>No information available</source>
        <translation>Brak dostępnych informacji</translation>
    </message>
    <message>
        <source>Saving report...</source>
        <translation>Zapisywanie raportu...</translation>
    </message>
    <message>
        <source>Taveric Reports (*.trp)</source>
        <translation>Raporty Taveric (*.trp)</translation>
    </message>
    <message>
        <source>Export to HTML document...</source>
        <translation>Eksport do dokumentu HTML...</translation>
    </message>
    <message>
        <source>HTML documents (*.htm)</source>
        <translation>Dokumenty HTML (*.htm)</translation>
    </message>
    <message>
        <source>Export to MIME HTML document...</source>
        <translation>Eksport do dokumentu MIME HTML...</translation>
    </message>
    <message>
        <source>MIME HTML documents (*.mht)</source>
        <translation>Dokumenty MIME HTML (*.mht)</translation>
    </message>
    <message>
        <source>Export to XML document...</source>
        <translation>Eksport do dokumentu XML...</translation>
    </message>
    <message>
        <source>XML documents (*.xml)</source>
        <translation>Dokumenty XML (*.xml)</translation>
    </message>
    <message>
        <source>Export to JSON document...</source>
        <translation>Eksport do dokumentu JSON...</translation>
    </message>
    <message>
        <source>JSON documents (*.json)</source>
        <translation>Dokumenty JSON (*.json)</translation>
    </message>
    <message>
        <source>Export to textfile...</source>
        <translation>Eksport do pliku tekstowego...</translation>
    </message>
    <message>
        <source>Textfiles (*.txt)</source>
        <translation>Pliki tekstowe (*.txt)</translation>
    </message>
    <message>
        <source>Textfiles (*.csv)</source>
        <translation>Pliki tekstowe (*.csv)</translation>
    </message>
    <message>
        <source>Export to grafikfile...</source>
        <translation>Eksport do pliku graficznego...</translation>
    </message>
    <message>
        <source>Grafikfiles (*.wmf)</source>
        <translation>Pliki graficzne (*.wmf)</translation>
    </message>
    <message>
        <source>Export to Word document...</source>
        <translation>Eksport do dokumentu Word...</translation>
    </message>
    <message>
        <source>Word documents (*.docx)</source>
        <translation>Dokumenty Word (*.docx)</translation>
    </message>
    <message>
        <source>Password is invalid...</source>
        <translation>Hasło jest nieprawidłowe...</translation>
    </message>
    <message>
        <source>Username or password is invalid...</source>
        <translation>Nazwa użytkownika lub hasło są nieprawidłowe...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>File &apos;%s&apos; is a new file format. You have to update the program to read this file.</source>
        <translation>Plik &apos;%s&apos; ma nowszy format. Zaktualizuj program, aby odczytać ten plik.</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; is not a valid report file, or the file is damaged!</source>
        <translation>Plik &apos;%s&apos; nie jest prawidłowym plikiem raportu lub jest uszkodzony!</translation>
    </message>
    <message>
        <source>Obtaining information...</source>
        <translation>Pobieranie informacji...</translation>
    </message>
    <message>
        <source>Initializing module %s...</source>
        <translation>Inicjowanie modułu %s...</translation>
    </message>
    <message>
        <source>Scanning hardware devices...</source>
        <translation>Skanowanie urządzeń sprzętowych...</translation>
    </message>
    <message>
        <source>Scanning Windows System Information...</source>
        <translation>Skanowanie informacji o systemie...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Rozłączono...</translation>
    </message>
    <message>
        <source>Cannot get connection to Taveric Vigant. Please check that Taveric Vigant is running as service or application.</source>
        <translation>Nie można połączyć się z Taveric Vigant. Sprawdź, czy Taveric Vigant działa jako usługa lub aplikacja.</translation>
    </message>
    <message>
        <source>Reading test results...</source>
        <translation>Odczyt wyników testów...</translation>
    </message>
    <message>
        <source>Reading Sensorlog data</source>
        <translation>Odczyt dziennika czujników</translation>
    </message>
    <message>
        <source>An error occurred while reading sensorlogfile &apos;%s&apos;: %s</source>
        <translation>Wystąpił błąd podczas odczytu pliku dziennika czujników &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>Errormessage from service Taveric Vigant received: %s</source>
        <translation>Otrzymano komunikat o błędzie z usługi Taveric Vigant: %s</translation>
    </message>
    <message>
        <source>Errormessage from remote host &apos;%s&apos; received: %s</source>
        <translation>Otrzymano komunikat o błędzie z hosta zdalnego &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>Error in query to remote host &apos;%s&apos;. %s</source>
        <translation>Błąd zapytania do hosta zdalnego &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>The service %s has stopped working. Restart the service?</source>
        <translation>Usługa %s przestała działać. Uruchomić ją ponownie?</translation>
    </message>
    <message>
        <source>Starting service &apos;%s&apos;...</source>
        <translation>Uruchamianie usługi &apos;%s&apos;...</translation>
    </message>
    <message>
        <source>Illegal answer received: %s</source>
        <translation>Otrzymano nieprawidłową odpowiedź: %s</translation>
    </message>
    <message>
        <source>Cannot load library &apos;%s&apos;</source>
        <translation>Nie można załadować biblioteki &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Cannot get Entrypoint for function &apos;%s&apos; in library &apos;%s&apos;</source>
        <translation>Nie znaleziono punktu wejścia funkcji &apos;%s&apos; w bibliotece &apos;%s&apos;</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; not found</source>
        <translation>Nie znaleziono pliku &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Cannot find text &apos;%s&apos;</source>
        <translation>Nie znaleziono tekstu &apos;%s&apos;</translation>
    </message>
    <message>
        <source>No error entrys found</source>
        <translation>Nie znaleziono wpisów błędów</translation>
    </message>
    <message>
        <source>No warnings found</source>
        <translation>Nie znaleziono ostrzeżeń</translation>
    </message>
    <message>
        <source>Cannot find another occurrence of the text</source>
        <translation>Brak kolejnych wystąpień tekstu</translation>
    </message>
    <message>
        <source>No more error entrys found</source>
        <translation>Nie znaleziono kolejnych wpisów błędów</translation>
    </message>
    <message>
        <source>No more warnings found</source>
        <translation>Nie znaleziono kolejnych ostrzeżeń</translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; not found</source>
        <translation>Nie znaleziono katalogu &apos;%s&apos;</translation>
    </message>
    <message>
        <source>No differences found!</source>
        <translation>Nie znaleziono różnic!</translation>
    </message>
    <message>
        <source>No more differences found!</source>
        <translation>Nie znaleziono kolejnych różnic!</translation>
    </message>
    <message>
        <source>No previous differences found</source>
        <translation>Nie znaleziono wcześniejszych różnic</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informacja</translation>
    </message>
    <message>
        <source>Error in query service Taveric Vigant over shared mem.</source>
        <translation>Błąd zapytania do usługi Taveric Vigant przez pamięć współdzieloną.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem.</source>
        <translation>Przekroczono limit czasu zapytania do usługi Taveric Vigant przez pamięć współdzieloną.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem. The service is blocked.</source>
        <translation>Przekroczono limit czasu zapytania do usługi Taveric Vigant przez pamięć współdzieloną. Usługa jest zablokowana.</translation>
    </message>
    <message>
        <source>Cannot get remote access to host &apos;%s&apos;.</source>
        <translation>Brak zdalnego dostępu do hosta &apos;%s&apos;.</translation>
    </message>
    <message>
        <source>Cannot get remote access to host &apos;%s&apos;. %s</source>
        <translation>Brak zdalnego dostępu do hosta &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Connecting host %s...</source>
        <translation>Łączenie z hostem %s...</translation>
    </message>
    <message>
        <source>The device list &apos;%s&apos; cannot be read: %s</source>
        <translation>Nie można odczytać listy urządzeń &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>The device list &apos;%s&apos; cannot be written: %s</source>
        <translation>Nie można zapisać listy urządzeń &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>In the device list &apos;%s&apos;, &quot;%s&quot; of the device &apos;%s&apos; is not a number: &apos;%s&apos;</source>
        <translation>Na liście urządzeń &apos;%s&apos; wartość &quot;%s&quot; urządzenia &apos;%s&apos; nie jest liczbą: &apos;%s&apos;</translation>
    </message>
    <message>
        <source>The Wake-on-LAN port &apos;%s&apos; is not a number from 0 to 65535</source>
        <translation>Port Wake-on-LAN &apos;%s&apos; nie jest liczbą z zakresu od 0 do 65535</translation>
    </message>
    <message>
        <source>A device needs a name or an IP address</source>
        <translation>Urządzenie musi mieć nazwę lub adres IP</translation>
    </message>
    <message>
        <source>A device named &apos;%s&apos; is already in the list</source>
        <translation>Urządzenie o nazwie &apos;%s&apos; jest już na liście</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; already exists. Overwrite this file?</source>
        <translation>Plik &apos;%s&apos; już istnieje. Czy chcesz go zastąpić?</translation>
    </message>
    <message>
        <source>An error occurred while saveing file &apos;%s&apos;</source>
        <translation>Wystąpił błąd podczas zapisywania pliku &apos;%s&apos;</translation>
    </message>
    <message>
        <source>An error occurred while saveing file &apos;%s&apos;
%s</source>
        <translation>Wystąpił błąd podczas zapisywania pliku &apos;%s&apos;
%s</translation>
    </message>
    <message>
        <source>Error executing command &apos;%s&apos;, errorcode %d</source>
        <translation>Błąd podczas wykonywania polecenia &apos;%s&apos;, kod błędu %d</translation>
    </message>
    <message>
        <source>Error while executing program &apos;%s&apos;. %s</source>
        <translation>Błąd podczas uruchamiania programu &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Cannot write report. Directory &apos;%s&apos; not found</source>
        <translation>Nie można zapisać raportu. Nie znaleziono katalogu &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Error in iAMT query to remote host &apos;%s&apos;. %s</source>
        <translation>Błąd zapytania iAMT do zdalnego hosta &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Error in IPMI query to remote host &apos;%s&apos;. %s</source>
        <translation>Błąd zapytania IPMI do zdalnego hosta &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Error in SNMP query to remote host &apos;%s&apos;. %s</source>
        <translation>Błąd zapytania SNMP do zdalnego hosta &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Scanning iAMT information</source>
        <translation>Odczytywanie informacji iAMT</translation>
    </message>
    <message>
        <source>Scanning IPMI information</source>
        <translation>Odczytywanie informacji IPMI</translation>
    </message>
    <message>
        <source>Scanning SNMP information</source>
        <translation>Odczytywanie informacji SNMP</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Nieznany</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Włącz</translation>
    </message>
    <message>
        <source>Sending command...</source>
        <translation>Wysyłanie polecenia...</translation>
    </message>
    <message>
        <source>Wake up command was sent to host &apos;%s&apos;</source>
        <translation>Polecenie wybudzenia wysłano do hosta &apos;%s&apos;</translation>
    </message>
    <message>
        <source>StandBy</source>
        <translation>Wstrzymanie</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>Hibernacja</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Wyłącz</translation>
    </message>
    <message>
        <source>S0: working</source>
        <translation>S0: praca</translation>
    </message>
    <message>
        <source>S1: clock stopped, context ok</source>
        <translation>S1: zegar zatrzymany, kontekst zachowany</translation>
    </message>
    <message>
        <source>S2: clock stopped, context lost</source>
        <translation>S2: zegar zatrzymany, kontekst utracony</translation>
    </message>
    <message>
        <source>S3: suspend-to-RAM</source>
        <translation>S3: uśpienie w RAM</translation>
    </message>
    <message>
        <source>S4: suspend-to-Disk</source>
        <translation>S4: hibernacja na dysk</translation>
    </message>
    <message>
        <source>S5: soft off</source>
        <translation>S5: wyłączony programowo</translation>
    </message>
    <message>
        <source>S4/S5: soft off, either S4 or S5</source>
        <translation>S4/S5: wyłączony programowo, S4 lub S5</translation>
    </message>
    <message>
        <source>G3: mechanical off</source>
        <translation>G3: wyłączony mechanicznie</translation>
    </message>
    <message>
        <source>S1-S3: sleeping</source>
        <translation>S1-S3: uśpienie</translation>
    </message>
    <message>
        <source>S1-S4: sleeping</source>
        <translation>S1-S4: uśpienie</translation>
    </message>
    <message>
        <source>soft off by override</source>
        <translation>wyłączony wymuszeniem</translation>
    </message>
    <message>
        <source>legacy on</source>
        <translation>włączony (tryb zgodności)</translation>
    </message>
    <message>
        <source>legacy soft-off</source>
        <translation>wyłączony programowo (tryb zgodności)</translation>
    </message>
</context>
<context>
    <name>TExport</name>
    <message>
        <source>Expand all</source>
        <translation>Rozwiń wszystko</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Dziennik czujników</translation>
    </message>
    <message>
        <source>Collaps all</source>
        <translation>Zwiń wszystko</translation>
    </message>
    <message>
        <source>The names of actual companies and products mentioned herein may be the trademarks of their respective owners.</source>
        <translation>Wymienione tu nazwy firm i produktów mogą być znakami towarowymi ich właścicieli.</translation>
    </message>
    <message>
        <source>Writing data: %s</source>
        <translation>Zapisywanie danych: %s</translation>
    </message>
    <message>
        <source>Creating document...</source>
        <translation>Tworzenie dokumentu...</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; not found</source>
        <translation>Nie znaleziono szablonu Word &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; is damaged or no Word template</source>
        <translation>Szablon Word &apos;%s&apos; jest uszkodzony lub nie jest szablonem Word</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; has no paragraph style &apos;%s&apos;</source>
        <translation>Szablon Word &apos;%s&apos; nie ma stylu akapitu &apos;%s&apos;</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Raport Taveric (*.trp)</translation>
    </message>
    <message>
        <source>Sobrane Report (*.srp)</source>
        <translation>Raport Sobrane (*.srp)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TDevicePane</name>
    <message>
        <source>Add Device...</source>
        <translation>Dodaj urządzenie...</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Właściwości</translation>
    </message>
    <message>
        <source>Remove from this list</source>
        <translation>Usuń z tej listy</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Połącz</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormClientProperties</name>
    <message>
        <source>Device Properties</source>
        <translation>Właściwości urządzenia</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Właściwości</translation>
    </message>
    <message>
        <source>Remote Access</source>
        <translation>Dostęp zdalny</translation>
    </message>
    <message>
        <source>Devicename:</source>
        <translation>Nazwa urządzenia:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Opis:</translation>
    </message>
    <message>
        <source>IP address 1:</source>
        <translation>Adres IP 1:</translation>
    </message>
    <message>
        <source>MAC address:</source>
        <translation>Adres MAC:</translation>
    </message>
    <message>
        <source>IP address 2:</source>
        <translation>Adres IP 2:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Grupa:</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Brak)</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategoria:</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Klient</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serwer</translation>
    </message>
    <message>
        <source>Periphery</source>
        <translation>Urządzenie peryferyjne</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Sprawdź</translation>
    </message>
    <message>
        <source>Query Vigant</source>
        <translation>Odpytuj Vigant</translation>
    </message>
    <message>
        <source>Query iAMT</source>
        <translation>Odpytuj iAMT</translation>
    </message>
    <message>
        <source>Query IPMI</source>
        <translation>Odpytuj IPMI</translation>
    </message>
    <message>
        <source>Enable Wakeup on LAN</source>
        <translation>Włącz Wake-on-LAN</translation>
    </message>
    <message>
        <source>Enable Configuration</source>
        <translation>Włącz konfigurację</translation>
    </message>
    <message>
        <source>Enable Remote Desktop</source>
        <translation>Włącz pulpit zdalny</translation>
    </message>
    <message>
        <source>Query SNMP</source>
        <translation>Odpytuj SNMP</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Hasło:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nazwa użytkownika:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>Polecenie:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Ten komputer</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormExport</name>
    <message>
        <source>Report Assistent</source>
        <translation>Kreator raportu</translation>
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
        <translation>Wersja</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Witamy</translation>
    </message>
    <message>
        <source>This Assistant helps you to save or export the whole or a part of the report.</source>
        <translation>Ten kreator pomaga zapisać lub wyeksportować cały raport lub jego część.</translation>
    </message>
    <message>
        <source>Click Next to continue</source>
        <translation>Kliknij „Dalej”, aby kontynuować</translation>
    </message>
    <message>
        <source>Please select the fileformat and filename</source>
        <translation>Wybierz format i nazwę pliku</translation>
    </message>
    <message>
        <source>Export chart only</source>
        <translation>Eksportuj tylko wykres</translation>
    </message>
    <message>
        <source>Fileformat</source>
        <translation>Format pliku</translation>
    </message>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Raport Taveric (*.trp)</translation>
    </message>
    <message>
        <source>HTML document (*.htm)</source>
        <translation>Dokument HTML (*.htm)</translation>
    </message>
    <message>
        <source>MIME HTML document (*.mht)</source>
        <translation>Dokument MIME HTML (*.mht)</translation>
    </message>
    <message>
        <source>XML document (*.xml)</source>
        <translation>Dokument XML (*.xml)</translation>
    </message>
    <message>
        <source>JSON document (*.json)</source>
        <translation>Dokument JSON (*.json)</translation>
    </message>
    <message>
        <source>Textfile (*.csv)</source>
        <translation>Plik tekstowy (*.csv)</translation>
    </message>
    <message>
        <source>Textfile (*.txt)</source>
        <translation>Plik tekstowy (*.txt)</translation>
    </message>
    <message>
        <source>Grafikfile (*.wmf)</source>
        <translation>Plik graficzny (*.wmf)</translation>
    </message>
    <message>
        <source>Word document (*.docx)</source>
        <translation>Dokument Word (*.docx)</translation>
    </message>
    <message>
        <source>The Word document is written to the file and then opened in the desktop&apos;s word processor.</source>
        <translation>Dokument Word zostanie zapisany do pliku, a następnie otwarty w edytorze tekstu pulpitu.</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>Nazwa pliku:</translation>
    </message>
    <message>
        <source>Contents of the report:</source>
        <translation>Zawartość raportu:</translation>
    </message>
    <message>
        <source>Additional Commentary:</source>
        <translation>Dodatkowy komentarz:</translation>
    </message>
    <message>
        <source>Date were found, that were marked as &quot;private&quot;. Be careful if you publish private data.</source>
        <translation>Znaleziono dane oznaczone jako &quot;prywatne&quot;. Zachowaj ostrożność, publikując dane prywatne.</translation>
    </message>
    <message>
        <source>Yes, save private information to report</source>
        <translation>Tak, zapisz informacje prywatne w raporcie</translation>
    </message>
    <message>
        <source>Click here to open the report file</source>
        <translation>Kliknij tutaj, aby otworzyć plik raportu</translation>
    </message>
    <message>
        <source>Press OK to close the assistent</source>
        <translation>Kliknij „OK”, aby zamknąć kreator</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Wstecz</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Dalej &gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Report has been saved successfully</source>
        <translation>Raport został zapisany</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormMain</name>
    <message>
        <source>Hardware and system information</source>
        <translation>Informacje o sprzęcie i systemie</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormPowerOptions</name>
    <message>
        <source>Power Options</source>
        <translation>Opcje zasilania</translation>
    </message>
    <message>
        <source>Current Power State:</source>
        <translation>Bieżący stan zasilania:</translation>
    </message>
    <message>
        <source>Wake up on LAN</source>
        <translation>Wake-on-LAN</translation>
    </message>
    <message>
        <source>Vigant Power Options</source>
        <translation>Opcje zasilania Vigant</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Uruchom ponownie</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>iAMT Power Options</source>
        <translation>Opcje zasilania iAMT</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Wyłącz i włącz</translation>
    </message>
    <message>
        <source>IPMI Power Options</source>
        <translation>Opcje zasilania IPMI</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Wyłącz</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Włącz</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormSearch</name>
    <message>
        <source>Search...</source>
        <translation>Szukaj...</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Tekst:</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>Wpisy &amp;błędów</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>Ostrzeże&amp;nia</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Rozpocznij</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMenuBand</name>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Raport</translation>
    </message>
    <message>
        <source>View a report file</source>
        <translation>Wyświetl plik raportu</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Szukaj</translation>
    </message>
    <message>
        <source>Scan directory with report files</source>
        <translation>Przeszukaj katalog z plikami raportów</translation>
    </message>
    <message>
        <source>S&amp;ystem information</source>
        <translation>Informacje o s&amp;ystemie</translation>
    </message>
    <message>
        <source>Hardware and Systeminformation</source>
        <translation>Informacje o sprzęcie i systemie</translation>
    </message>
    <message>
        <source>Hardware&amp;tests</source>
        <translation>T&amp;esty sprzętu</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Pomoc</translation>
    </message>
    <message>
        <source>Programdescription</source>
        <translation>Opis programu</translation>
    </message>
    <message>
        <source>Program&amp;options</source>
        <translation>&amp;Opcje programu</translation>
    </message>
    <message>
        <source>Information and settings</source>
        <translation>Informacje i ustawienia</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Zakończ program</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMyTreeView</name>
    <message>
        <source>Click here to follow the link</source>
        <translation>Kliknij tutaj, aby otworzyć łącze</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportModel</name>
    <message>
        <source>Property</source>
        <translation>Właściwość</translation>
    </message>
    <message>
        <source>Old value</source>
        <translation>Poprzednia wartość</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
    <message>
        <source>New value</source>
        <translation>Nowa wartość</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportPage</name>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Open a report file</source>
        <translation>Otwórz plik raportu</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Porównaj</translation>
    </message>
    <message>
        <source>Compare with a second file</source>
        <translation>Porównaj z drugim plikiem</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save or export</source>
        <translation>Zapisz lub eksportuj</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Szukaj...</translation>
    </message>
    <message>
        <source>Search text or entrys in the report</source>
        <translation>Szukaj tekstu lub wpisów w raporcie</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Znajdź następny</translation>
    </message>
    <message>
        <source>Find next ocurrence</source>
        <translation>Znajdź następne wystąpienie</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Porównywanie...</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSearchPage</name>
    <message>
        <source>Select a directory to examine:</source>
        <translation>Wybierz katalog do przeszukania:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Katalog:</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zatrzymaj</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Rozpocznij</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>Wpisy &amp;błędów</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>Ostrzeże&amp;nia</translation>
    </message>
    <message>
        <source>Check Date Range</source>
        <translation>Sprawdź zakres dat</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Początek:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Koniec:</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nazwa pliku</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Ostatnia zmiana</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Zaznacz wszystko</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Kopiuj do schowka</translation>
    </message>
    <message>
        <source>Scanned: %1, Found: %2</source>
        <translation>Przeszukano: %1, znaleziono: %2</translation>
    </message>
    <message>
        <source>, Search canceled</source>
        <translation>, wyszukiwanie przerwane</translation>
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
        <translation>Połącz</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Porównaj</translation>
    </message>
    <message>
        <source>Close Compare</source>
        <translation>Zamknij porównanie</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguracja</translation>
    </message>
    <message>
        <source>Power Options</source>
        <translation>Opcje zasilania</translation>
    </message>
    <message>
        <source>Remote Desktop</source>
        <translation>Pulpit zdalny</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Rozłącz</translation>
    </message>
    <message>
        <source>Compare with a report file</source>
        <translation>Porównaj z plikiem raportu</translation>
    </message>
    <message>
        <source>Closes the compare mode</source>
        <translation>Zamyka tryb porównania</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Rozłączono...</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Porównywanie...</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Ten komputer</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoSession</name>
    <message>
        <source>This computer</source>
        <translation>Ten komputer</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TTestsPage</name>
    <message>
        <source>Functiontests</source>
        <translation>Testy funkcjonalne</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Testy wydajności</translation>
    </message>
    <message>
        <source>Stresstest</source>
        <translation>Test obciążeniowy</translation>
    </message>
    <message>
        <source>Autologon Password:</source>
        <translation>Hasło automatycznego logowania:</translation>
    </message>
    <message>
        <source>&amp;Log sensor informations</source>
        <translation>Rejestruj dane &amp;czujników</translation>
    </message>
    <message>
        <source>Some tests read whole disks only with administrator rights</source>
        <translation>Niektóre testy odczytują całe dyski tylko z uprawnieniami administratora</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>Automatic R&amp;estarts</source>
        <translation>&amp;Automatyczne ponowne uruchomienia</translation>
    </message>
    <message>
        <source>St&amp;art</source>
        <translation>&amp;Uruchom</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TTreePage</name>
    <message>
        <source>Previous</source>
        <translation>Poprzednia</translation>
    </message>
    <message>
        <source>Goto previous difference (F7)</source>
        <translation>Przejdź do poprzedniej różnicy (F7)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Następna</translation>
    </message>
    <message>
        <source>Goto next difference (F8)</source>
        <translation>Przejdź do następnej różnicy (F8)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TViewActions</name>
    <message>
        <source>Copy chart</source>
        <translation>Kopiuj wykres</translation>
    </message>
    <message>
        <source>Copy text</source>
        <translation>Kopiuj tekst</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Kopiuj do schowka</translation>
    </message>
    <message>
        <source>&amp;Expand</source>
        <translation>&amp;Rozwiń</translation>
    </message>
    <message>
        <source>&amp;Collapse</source>
        <translation>&amp;Zwiń</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Szukaj...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Znajdź następny</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>Tryb debugowania</translation>
    </message>
    <message>
        <source>Previous Difference</source>
        <translation>Poprzednia różnica</translation>
    </message>
    <message>
        <source>Next Difference</source>
        <translation>Następna różnica</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
</context>
</TS>
