<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Captions</name>
    <message>
        <source>Basic information</source>
        <translation>Informazioni di base</translation>
    </message>
    <message>
        <source>Hardwaredevices</source>
        <translation>Dispositivi hardware</translation>
    </message>
    <message>
        <source>Systeminformation</source>
        <translation>Informazioni di sistema</translation>
    </message>
    <message>
        <source>Testresults</source>
        <translation>Risultati dei test</translation>
    </message>
    <message>
        <source>Software Preinstallation</source>
        <translation>Software preinstallato</translation>
    </message>
    <message>
        <source>Commentary</source>
        <translation>Commento</translation>
    </message>
    <message>
        <source>Sensors and usage</source>
        <translation>Sensori e utilizzo</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Registro dei sensori</translation>
    </message>
    <message>
        <source>iAMT information</source>
        <translation>Informazioni iAMT</translation>
    </message>
    <message>
        <source>IPMI information</source>
        <translation>Informazioni IPMI</translation>
    </message>
    <message>
        <source>SNMP information</source>
        <translation>Informazioni SNMP</translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation>Panoramica del sistema</translation>
    </message>
    <message>
        <source>Program modules</source>
        <translation>Moduli del programma</translation>
    </message>
    <message>
        <source>Scanning sensors and usage</source>
        <translation>Lettura di sensori e utilizzo</translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation>Sistema operativo</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Data/ora</translation>
    </message>
    <message>
        <source>System name</source>
        <translation>Nome del sistema</translation>
    </message>
    <message>
        <source>System serial number</source>
        <translation>Numero di serie del sistema</translation>
    </message>
    <message>
        <source>No information available</source>
        <translation>Nessuna informazione disponibile</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>File &apos;%s&apos; is a new file format. You have to update the program to read this file.</source>
        <translation>Il file &apos;%s&apos; è in un formato più recente. Aggiornare il programma per leggere questo file.</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; is not a valid report file, or the file is damaged!</source>
        <translation>Il file &apos;%s&apos; non è un file di rapporto valido oppure è danneggiato!</translation>
    </message>
    <message>
        <source>Obtaining information...</source>
        <translation>Recupero delle informazioni...</translation>
    </message>
    <message>
        <source>Initializing module %s...</source>
        <translation>Inizializzazione del modulo %s...</translation>
    </message>
    <message>
        <source>Scanning hardware devices...</source>
        <translation>Analisi dei dispositivi hardware...</translation>
    </message>
    <message>
        <source>Scanning Windows System Information...</source>
        <translation>Analisi delle informazioni di sistema...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Disconnesso...</translation>
    </message>
    <message>
        <source>Cannot get connection to Taveric Vigant. Please check that Taveric Vigant is running as service or application.</source>
        <translation>Impossibile connettersi a Taveric Vigant. Verificare che Taveric Vigant sia in esecuzione come servizio o applicazione.</translation>
    </message>
    <message>
        <source>Reading test results...</source>
        <translation>Lettura dei risultati dei test...</translation>
    </message>
    <message>
        <source>Reading Sensorlog data</source>
        <translation>Lettura del registro dei sensori</translation>
    </message>
    <message>
        <source>An error occurred while reading sensorlogfile &apos;%s&apos;: %s</source>
        <translation>Errore durante la lettura del file di registro dei sensori &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>Errormessage from service Taveric Vigant received: %s</source>
        <translation>Messaggio di errore ricevuto dal servizio Taveric Vigant: %s</translation>
    </message>
    <message>
        <source>Errormessage from remote host &apos;%s&apos; received: %s</source>
        <translation>Messaggio di errore ricevuto dall&apos;host remoto &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>Error in query to remote host &apos;%s&apos;. %s</source>
        <translation>Errore nella richiesta all&apos;host remoto &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>The service %s has stopped working. Restart the service?</source>
        <translation>Il servizio %s ha smesso di funzionare. Riavviare il servizio?</translation>
    </message>
    <message>
        <source>Starting service &apos;%s&apos;...</source>
        <translation>Avvio del servizio &apos;%s&apos;...</translation>
    </message>
    <message>
        <source>Illegal answer received: %s</source>
        <translation>Risposta non valida ricevuta: %s</translation>
    </message>
    <message>
        <source>Cannot load library &apos;%s&apos;</source>
        <translation>Impossibile caricare la libreria &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Cannot get Entrypoint for function &apos;%s&apos; in library &apos;%s&apos;</source>
        <translation>Punto di ingresso della funzione &apos;%s&apos; non trovato nella libreria &apos;%s&apos;</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; not found</source>
        <translation>File &apos;%s&apos; non trovato</translation>
    </message>
    <message>
        <source>Cannot find text &apos;%s&apos;</source>
        <translation>Testo &apos;%s&apos; non trovato</translation>
    </message>
    <message>
        <source>No error entrys found</source>
        <translation>Nessuna voce di errore trovata</translation>
    </message>
    <message>
        <source>No warnings found</source>
        <translation>Nessun avviso trovato</translation>
    </message>
    <message>
        <source>Cannot find another occurrence of the text</source>
        <translation>Nessun&apos;altra occorrenza del testo</translation>
    </message>
    <message>
        <source>No more error entrys found</source>
        <translation>Nessun&apos;altra voce di errore trovata</translation>
    </message>
    <message>
        <source>No more warnings found</source>
        <translation>Nessun altro avviso trovato</translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; not found</source>
        <translation>Cartella &apos;%s&apos; non trovata</translation>
    </message>
    <message>
        <source>No differences found!</source>
        <translation>Nessuna differenza trovata!</translation>
    </message>
    <message>
        <source>No more differences found!</source>
        <translation>Nessun&apos;altra differenza trovata!</translation>
    </message>
    <message>
        <source>No previous differences found</source>
        <translation>Nessuna differenza precedente trovata</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Error in query service Taveric Vigant over shared mem.</source>
        <translation>Errore nella richiesta al servizio Taveric Vigant tramite la memoria condivisa.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem.</source>
        <translation>Timeout della richiesta al servizio Taveric Vigant tramite la memoria condivisa.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem. The service is blocked.</source>
        <translation>Timeout della richiesta al servizio Taveric Vigant tramite la memoria condivisa. Il servizio è bloccato.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Rapporto Taveric (*.trp)</translation>
    </message>
    <message>
        <source>Sobrane Report (*.srp)</source>
        <translation>Rapporto Sobrane (*.srp)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormMain</name>
    <message>
        <source>Hardware and system information</source>
        <translation>Informazioni su hardware e sistema</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormSearch</name>
    <message>
        <source>Search...</source>
        <translation>Cerca...</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Testo:</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>Voci di &amp;errore</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>A&amp;vvisi</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Avvia</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMenuBand</name>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Rapporto</translation>
    </message>
    <message>
        <source>View a report file</source>
        <translation>Visualizza un file di rapporto</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Cerca</translation>
    </message>
    <message>
        <source>Scan directory with report files</source>
        <translation>Cerca in una cartella di file di rapporto</translation>
    </message>
    <message>
        <source>S&amp;ystem information</source>
        <translation>Informazioni di &amp;sistema</translation>
    </message>
    <message>
        <source>Hardware and Systeminformation</source>
        <translation>Informazioni su hardware e sistema</translation>
    </message>
    <message>
        <source>Hardware&amp;tests</source>
        <translation>Test &amp;hardware</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aiuto</translation>
    </message>
    <message>
        <source>Programdescription</source>
        <translation>Descrizione del programma</translation>
    </message>
    <message>
        <source>Program&amp;options</source>
        <translation>&amp;Opzioni del programma</translation>
    </message>
    <message>
        <source>Information and settings</source>
        <translation>Informazioni e impostazioni</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Esci dal programma</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMyTreeView</name>
    <message>
        <source>Click here to follow the link</source>
        <translation>Fare clic qui per aprire il collegamento</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportModel</name>
    <message>
        <source>Property</source>
        <translation>Proprietà</translation>
    </message>
    <message>
        <source>Old value</source>
        <translation>Valore precedente</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>New value</source>
        <translation>Nuovo valore</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportPage</name>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Open a report file</source>
        <translation>Apri un file di rapporto</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Confronta</translation>
    </message>
    <message>
        <source>Compare with a second file</source>
        <translation>Confronta con un secondo file</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Save or export</source>
        <translation>Salva o esporta</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Cerca...</translation>
    </message>
    <message>
        <source>Search text or entrys in the report</source>
        <translation>Cerca un testo o delle voci nel rapporto</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Trova successivo</translation>
    </message>
    <message>
        <source>Find next ocurrence</source>
        <translation>Trova l&apos;occorrenza successiva</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Confronto in corso...</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSearchPage</name>
    <message>
        <source>Select a directory to examine:</source>
        <translation>Selezionare la cartella da esaminare:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Cartella:</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Testo:</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>Voci di &amp;errore</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>A&amp;vvisi</translation>
    </message>
    <message>
        <source>Check Date Range</source>
        <translation>Verifica intervallo di date</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Inizio:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fine:</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nome file</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Ultima modifica</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copia negli appunti</translation>
    </message>
    <message>
        <source>Scanned: %1, Found: %2</source>
        <translation>Esaminati: %1, trovati: %2</translation>
    </message>
    <message>
        <source>, Search canceled</source>
        <translation>, ricerca annullata</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoPage</name>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Confronta</translation>
    </message>
    <message>
        <source>Close Compare</source>
        <translation>Chiudi confronto</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Power Options</source>
        <translation>Opzioni di alimentazione</translation>
    </message>
    <message>
        <source>Remote Desktop</source>
        <translation>Desktop remoto</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Compare with a report file</source>
        <translation>Confronta con un file di rapporto</translation>
    </message>
    <message>
        <source>Closes the compare mode</source>
        <translation>Chiude la modalità di confronto</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Disconnesso...</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Confronto in corso...</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoSession</name>
    <message>
        <source>This computer</source>
        <translation>Questo computer</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TTreePage</name>
    <message>
        <source>Previous</source>
        <translation>Precedente</translation>
    </message>
    <message>
        <source>Goto previous difference (F7)</source>
        <translation>Vai alla differenza precedente (F7)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Successiva</translation>
    </message>
    <message>
        <source>Goto next difference (F8)</source>
        <translation>Vai alla differenza successiva (F8)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TViewActions</name>
    <message>
        <source>Copy chart</source>
        <translation>Copia grafico</translation>
    </message>
    <message>
        <source>Copy text</source>
        <translation>Copia testo</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copia negli appunti</translation>
    </message>
    <message>
        <source>&amp;Expand</source>
        <translation>&amp;Espandi</translation>
    </message>
    <message>
        <source>&amp;Collapse</source>
        <translation>&amp;Comprimi</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Cerca...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Trova successivo</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>Modalità debug</translation>
    </message>
    <message>
        <source>Previous Difference</source>
        <translation>Differenza precedente</translation>
    </message>
    <message>
        <source>Next Difference</source>
        <translation>Differenza successiva</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
</context>
</TS>
