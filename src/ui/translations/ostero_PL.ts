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
    <name>ostero::ui::TFormMain</name>
    <message>
        <source>Hardware and system information</source>
        <translation>Informacje o sprzęcie i systemie</translation>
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
</context>
<context>
    <name>ostero::ui::TSysInfoSession</name>
    <message>
        <source>This computer</source>
        <translation>Ten komputer</translation>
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
