<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Captions</name>
    <message>
        <source>Basic information</source>
        <translation>Información básica</translation>
    </message>
    <message>
        <source>Hardwaredevices</source>
        <translation>Dispositivos de hardware</translation>
    </message>
    <message>
        <source>Systeminformation</source>
        <translation>Información del sistema</translation>
    </message>
    <message>
        <source>Testresults</source>
        <translation>Resultados de las pruebas</translation>
    </message>
    <message>
        <source>Software Preinstallation</source>
        <translation>Software preinstalado</translation>
    </message>
    <message>
        <source>Commentary</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>Sensors and usage</source>
        <translation>Sensores y uso</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Registro de sensores</translation>
    </message>
    <message>
        <source>iAMT information</source>
        <translation>Información de iAMT</translation>
    </message>
    <message>
        <source>IPMI information</source>
        <translation>Información de IPMI</translation>
    </message>
    <message>
        <source>SNMP information</source>
        <translation>Información de SNMP</translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation>Resumen del sistema</translation>
    </message>
    <message>
        <source>Program modules</source>
        <translation>Módulos del programa</translation>
    </message>
    <message>
        <source>Scanning sensors and usage</source>
        <translation>Leyendo sensores y uso</translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation>Sistema operativo</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Fecha/hora</translation>
    </message>
    <message>
        <source>System name</source>
        <translation>Nombre del sistema</translation>
    </message>
    <message>
        <source>System serial number</source>
        <translation>Número de serie del sistema</translation>
    </message>
    <message>
        <source>No information available</source>
        <translation>No hay información disponible</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>File &apos;%s&apos; is a new file format. You have to update the program to read this file.</source>
        <translation>El archivo &apos;%s&apos; tiene un formato más reciente. Actualice el programa para leer este archivo.</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; is not a valid report file, or the file is damaged!</source>
        <translation>¡El archivo &apos;%s&apos; no es un archivo de informe válido o está dañado!</translation>
    </message>
    <message>
        <source>Obtaining information...</source>
        <translation>Obteniendo información...</translation>
    </message>
    <message>
        <source>Initializing module %s...</source>
        <translation>Inicializando el módulo %s...</translation>
    </message>
    <message>
        <source>Scanning hardware devices...</source>
        <translation>Explorando los dispositivos de hardware...</translation>
    </message>
    <message>
        <source>Scanning Windows System Information...</source>
        <translation>Explorando la información del sistema...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Desconectado...</translation>
    </message>
    <message>
        <source>Cannot get connection to Taveric Vigant. Please check that Taveric Vigant is running as service or application.</source>
        <translation>No se puede conectar con Taveric Vigant. Compruebe que Taveric Vigant se está ejecutando como servicio o aplicación.</translation>
    </message>
    <message>
        <source>Reading test results...</source>
        <translation>Leyendo los resultados de las pruebas...</translation>
    </message>
    <message>
        <source>Reading Sensorlog data</source>
        <translation>Leyendo el registro de sensores</translation>
    </message>
    <message>
        <source>An error occurred while reading sensorlogfile &apos;%s&apos;: %s</source>
        <translation>Se produjo un error al leer el archivo de registro de sensores &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>Errormessage from service Taveric Vigant received: %s</source>
        <translation>Mensaje de error recibido del servicio Taveric Vigant: %s</translation>
    </message>
    <message>
        <source>Errormessage from remote host &apos;%s&apos; received: %s</source>
        <translation>Mensaje de error recibido del equipo remoto &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>Error in query to remote host &apos;%s&apos;. %s</source>
        <translation>Error en la consulta al equipo remoto &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>The service %s has stopped working. Restart the service?</source>
        <translation>El servicio %s ha dejado de funcionar. ¿Reiniciar el servicio?</translation>
    </message>
    <message>
        <source>Starting service &apos;%s&apos;...</source>
        <translation>Iniciando el servicio &apos;%s&apos;...</translation>
    </message>
    <message>
        <source>Illegal answer received: %s</source>
        <translation>Respuesta no válida recibida: %s</translation>
    </message>
    <message>
        <source>Cannot load library &apos;%s&apos;</source>
        <translation>No se puede cargar la biblioteca &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Cannot get Entrypoint for function &apos;%s&apos; in library &apos;%s&apos;</source>
        <translation>No se encuentra el punto de entrada de la función &apos;%s&apos; en la biblioteca &apos;%s&apos;</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; not found</source>
        <translation>No se encontró el archivo &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Cannot find text &apos;%s&apos;</source>
        <translation>No se encontró el texto &apos;%s&apos;</translation>
    </message>
    <message>
        <source>No error entrys found</source>
        <translation>No se encontraron entradas de error</translation>
    </message>
    <message>
        <source>No warnings found</source>
        <translation>No se encontraron advertencias</translation>
    </message>
    <message>
        <source>Cannot find another occurrence of the text</source>
        <translation>No hay más apariciones del texto</translation>
    </message>
    <message>
        <source>No more error entrys found</source>
        <translation>No se encontraron más entradas de error</translation>
    </message>
    <message>
        <source>No more warnings found</source>
        <translation>No se encontraron más advertencias</translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; not found</source>
        <translation>No se encontró la carpeta &apos;%s&apos;</translation>
    </message>
    <message>
        <source>No differences found!</source>
        <translation>¡No se encontraron diferencias!</translation>
    </message>
    <message>
        <source>No more differences found!</source>
        <translation>¡No se encontraron más diferencias!</translation>
    </message>
    <message>
        <source>No previous differences found</source>
        <translation>No se encontraron diferencias anteriores</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Error in query service Taveric Vigant over shared mem.</source>
        <translation>Error en la consulta al servicio Taveric Vigant a través de la memoria compartida.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem.</source>
        <translation>Se agotó el tiempo de espera de la consulta al servicio Taveric Vigant a través de la memoria compartida.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem. The service is blocked.</source>
        <translation>Se agotó el tiempo de espera de la consulta al servicio Taveric Vigant a través de la memoria compartida. El servicio está bloqueado.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Informe de Taveric (*.trp)</translation>
    </message>
    <message>
        <source>Sobrane Report (*.srp)</source>
        <translation>Informe de Sobrane (*.srp)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormMain</name>
    <message>
        <source>Hardware and system information</source>
        <translation>Información de hardware y del sistema</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormSearch</name>
    <message>
        <source>Search...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Texto:</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>&amp;Entradas de error</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>&amp;Advertencias</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Iniciar</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMenuBand</name>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Informe</translation>
    </message>
    <message>
        <source>View a report file</source>
        <translation>Ver un archivo de informe</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Scan directory with report files</source>
        <translation>Buscar en una carpeta de archivos de informe</translation>
    </message>
    <message>
        <source>S&amp;ystem information</source>
        <translation>Información del &amp;sistema</translation>
    </message>
    <message>
        <source>Hardware and Systeminformation</source>
        <translation>Información de hardware y del sistema</translation>
    </message>
    <message>
        <source>Hardware&amp;tests</source>
        <translation>Pruebas de &amp;hardware</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Programdescription</source>
        <translation>Descripción del programa</translation>
    </message>
    <message>
        <source>Program&amp;options</source>
        <translation>&amp;Opciones del programa</translation>
    </message>
    <message>
        <source>Information and settings</source>
        <translation>Información y configuración</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Salir del programa</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMyTreeView</name>
    <message>
        <source>Click here to follow the link</source>
        <translation>Haga clic aquí para abrir el enlace</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportModel</name>
    <message>
        <source>Property</source>
        <translation>Propiedad</translation>
    </message>
    <message>
        <source>Old value</source>
        <translation>Valor anterior</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>New value</source>
        <translation>Valor nuevo</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportPage</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open a report file</source>
        <translation>Abrir un archivo de informe</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>Compare with a second file</source>
        <translation>Comparar con un segundo archivo</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save or export</source>
        <translation>Guardar o exportar</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Search text or entrys in the report</source>
        <translation>Buscar un texto o entradas en el informe</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Buscar siguiente</translation>
    </message>
    <message>
        <source>Find next ocurrence</source>
        <translation>Buscar la siguiente aparición</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Comparando...</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSearchPage</name>
    <message>
        <source>Select a directory to examine:</source>
        <translation>Seleccione la carpeta que desea examinar:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Carpeta:</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Texto:</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>&amp;Entradas de error</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>&amp;Advertencias</translation>
    </message>
    <message>
        <source>Check Date Range</source>
        <translation>Comprobar el intervalo de fechas</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Última modificación</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Scanned: %1, Found: %2</source>
        <translation>Examinados: %1, encontrados: %2</translation>
    </message>
    <message>
        <source>, Search canceled</source>
        <translation>, búsqueda cancelada</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoPage</name>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>Close Compare</source>
        <translation>Cerrar comparación</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Power Options</source>
        <translation>Opciones de energía</translation>
    </message>
    <message>
        <source>Remote Desktop</source>
        <translation>Escritorio remoto</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Compare with a report file</source>
        <translation>Comparar con un archivo de informe</translation>
    </message>
    <message>
        <source>Closes the compare mode</source>
        <translation>Cierra el modo de comparación</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Desconectado...</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Comparando...</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoSession</name>
    <message>
        <source>This computer</source>
        <translation>Este equipo</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TTreePage</name>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Goto previous difference (F7)</source>
        <translation>Ir a la diferencia anterior (F7)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Goto next difference (F8)</source>
        <translation>Ir a la diferencia siguiente (F8)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TViewActions</name>
    <message>
        <source>Copy chart</source>
        <translation>Copiar gráfico</translation>
    </message>
    <message>
        <source>Copy text</source>
        <translation>Copiar texto</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>&amp;Expand</source>
        <translation>&amp;Expandir</translation>
    </message>
    <message>
        <source>&amp;Collapse</source>
        <translation>&amp;Contraer</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Buscar siguiente</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>Modo de depuración</translation>
    </message>
    <message>
        <source>Previous Difference</source>
        <translation>Diferencia anterior</translation>
    </message>
    <message>
        <source>Next Difference</source>
        <translation>Diferencia siguiente</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
</TS>
