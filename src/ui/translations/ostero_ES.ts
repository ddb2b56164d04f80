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
    <message>
        <source>Saving report...</source>
        <translation>Guardando el informe...</translation>
    </message>
    <message>
        <source>Taveric Reports (*.trp)</source>
        <translation>Informes de Taveric (*.trp)</translation>
    </message>
    <message>
        <source>Export to HTML document...</source>
        <translation>Exportando a un documento HTML...</translation>
    </message>
    <message>
        <source>HTML documents (*.htm)</source>
        <translation>Documentos HTML (*.htm)</translation>
    </message>
    <message>
        <source>Export to MIME HTML document...</source>
        <translation>Exportando a un documento MIME HTML...</translation>
    </message>
    <message>
        <source>MIME HTML documents (*.mht)</source>
        <translation>Documentos MIME HTML (*.mht)</translation>
    </message>
    <message>
        <source>Export to XML document...</source>
        <translation>Exportando a un documento XML...</translation>
    </message>
    <message>
        <source>XML documents (*.xml)</source>
        <translation>Documentos XML (*.xml)</translation>
    </message>
    <message>
        <source>Export to JSON document...</source>
        <translation>Exportando a un documento JSON...</translation>
    </message>
    <message>
        <source>JSON documents (*.json)</source>
        <translation>Documentos JSON (*.json)</translation>
    </message>
    <message>
        <source>Export to textfile...</source>
        <translation>Exportando a un archivo de texto...</translation>
    </message>
    <message>
        <source>Textfiles (*.txt)</source>
        <translation>Archivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>Textfiles (*.csv)</source>
        <translation>Archivos de texto (*.csv)</translation>
    </message>
    <message>
        <source>Export to grafikfile...</source>
        <translation>Exportando a un archivo de imagen...</translation>
    </message>
    <message>
        <source>Grafikfiles (*.wmf)</source>
        <translation>Archivos de imagen (*.wmf)</translation>
    </message>
    <message>
        <source>Export to Word document...</source>
        <translation>Exportando a un documento de Word...</translation>
    </message>
    <message>
        <source>Word documents (*.docx)</source>
        <translation>Documentos de Word (*.docx)</translation>
    </message>
    <message>
        <source>Password is invalid...</source>
        <translation>La contraseña no es válida...</translation>
    </message>
    <message>
        <source>Username or password is invalid...</source>
        <translation>El nombre de usuario o la contraseña no son válidos...</translation>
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
    <message>
        <source>Cannot get remote access to host &apos;%s&apos;.</source>
        <translation>No se puede acceder de forma remota al equipo &apos;%s&apos;.</translation>
    </message>
    <message>
        <source>Cannot get remote access to host &apos;%s&apos;. %s</source>
        <translation>No se puede acceder de forma remota al equipo &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Connecting host %s...</source>
        <translation>Conectando con el equipo %s...</translation>
    </message>
    <message>
        <source>The device list &apos;%s&apos; cannot be read: %s</source>
        <translation>No se puede leer la lista de dispositivos &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>The device list &apos;%s&apos; cannot be written: %s</source>
        <translation>No se puede escribir la lista de dispositivos &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>In the device list &apos;%s&apos;, &quot;%s&quot; of the device &apos;%s&apos; is not a number: &apos;%s&apos;</source>
        <translation>En la lista de dispositivos &apos;%s&apos;, &quot;%s&quot; del dispositivo &apos;%s&apos; no es un número: &apos;%s&apos;</translation>
    </message>
    <message>
        <source>The Wake-on-LAN port &apos;%s&apos; is not a number from 0 to 65535</source>
        <translation>El puerto de Wake-on-LAN &apos;%s&apos; no es un número entre 0 y 65535</translation>
    </message>
    <message>
        <source>A device needs a name or an IP address</source>
        <translation>Un dispositivo necesita un nombre o una dirección IP</translation>
    </message>
    <message>
        <source>A device named &apos;%s&apos; is already in the list</source>
        <translation>Ya hay un dispositivo llamado &apos;%s&apos; en la lista</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; already exists. Overwrite this file?</source>
        <translation>El archivo &apos;%s&apos; ya existe. ¿Desea sobrescribirlo?</translation>
    </message>
    <message>
        <source>An error occurred while saveing file &apos;%s&apos;</source>
        <translation>Se produjo un error al guardar el archivo &apos;%s&apos;</translation>
    </message>
    <message>
        <source>An error occurred while saveing file &apos;%s&apos;
%s</source>
        <translation>Se produjo un error al guardar el archivo &apos;%s&apos;
%s</translation>
    </message>
    <message>
        <source>Error executing command &apos;%s&apos;, errorcode %d</source>
        <translation>Error al ejecutar el comando &apos;%s&apos;, código de error %d</translation>
    </message>
    <message>
        <source>Error while executing program &apos;%s&apos;. %s</source>
        <translation>Error al ejecutar el programa &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Cannot write report. Directory &apos;%s&apos; not found</source>
        <translation>No se puede escribir el informe. No se encontró la carpeta &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Error in iAMT query to remote host &apos;%s&apos;. %s</source>
        <translation>Error en la consulta iAMT al equipo remoto &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Error in IPMI query to remote host &apos;%s&apos;. %s</source>
        <translation>Error en la consulta IPMI al equipo remoto &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Error in SNMP query to remote host &apos;%s&apos;. %s</source>
        <translation>Error en la consulta SNMP al equipo remoto &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Scanning iAMT information</source>
        <translation>Leyendo la información iAMT</translation>
    </message>
    <message>
        <source>Scanning IPMI information</source>
        <translation>Leyendo la información IPMI</translation>
    </message>
    <message>
        <source>Scanning SNMP information</source>
        <translation>Leyendo la información SNMP</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Encender</translation>
    </message>
    <message>
        <source>Sending command...</source>
        <translation>Enviando la orden...</translation>
    </message>
    <message>
        <source>Wake up command was sent to host &apos;%s&apos;</source>
        <translation>Se envió la orden de activación al equipo &apos;%s&apos;</translation>
    </message>
    <message>
        <source>StandBy</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>Hibernación</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>S0: working</source>
        <translation>S0: en funcionamiento</translation>
    </message>
    <message>
        <source>S1: clock stopped, context ok</source>
        <translation>S1: reloj detenido, contexto conservado</translation>
    </message>
    <message>
        <source>S2: clock stopped, context lost</source>
        <translation>S2: reloj detenido, contexto perdido</translation>
    </message>
    <message>
        <source>S3: suspend-to-RAM</source>
        <translation>S3: suspensión a RAM</translation>
    </message>
    <message>
        <source>S4: suspend-to-Disk</source>
        <translation>S4: suspensión a disco</translation>
    </message>
    <message>
        <source>S5: soft off</source>
        <translation>S5: apagado por software</translation>
    </message>
    <message>
        <source>S4/S5: soft off, either S4 or S5</source>
        <translation>S4/S5: apagado por software, S4 o S5</translation>
    </message>
    <message>
        <source>G3: mechanical off</source>
        <translation>G3: apagado mecánico</translation>
    </message>
    <message>
        <source>S1-S3: sleeping</source>
        <translation>S1-S3: en suspensión</translation>
    </message>
    <message>
        <source>S1-S4: sleeping</source>
        <translation>S1-S4: en suspensión</translation>
    </message>
    <message>
        <source>soft off by override</source>
        <translation>apagado por anulación</translation>
    </message>
    <message>
        <source>legacy on</source>
        <translation>encendido (heredado)</translation>
    </message>
    <message>
        <source>legacy soft-off</source>
        <translation>apagado por software (heredado)</translation>
    </message>
</context>
<context>
    <name>TExport</name>
    <message>
        <source>Expand all</source>
        <translation>Expandir todo</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Registro de sensores</translation>
    </message>
    <message>
        <source>Collaps all</source>
        <translation>Contraer todo</translation>
    </message>
    <message>
        <source>The names of actual companies and products mentioned herein may be the trademarks of their respective owners.</source>
        <translation>Los nombres de empresas y productos reales aquí mencionados pueden ser marcas comerciales de sus respectivos propietarios.</translation>
    </message>
    <message>
        <source>Writing data: %s</source>
        <translation>Escribiendo datos: %s</translation>
    </message>
    <message>
        <source>Creating document...</source>
        <translation>Creando el documento...</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; not found</source>
        <translation>No se encontró la plantilla de Word &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; is damaged or no Word template</source>
        <translation>La plantilla de Word &apos;%s&apos; está dañada o no es una plantilla de Word</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; has no paragraph style &apos;%s&apos;</source>
        <translation>La plantilla de Word &apos;%s&apos; no tiene el estilo de párrafo &apos;%s&apos;</translation>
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
    <name>ostero::ui::TDevicePane</name>
    <message>
        <source>Add Device...</source>
        <translation>Añadir dispositivo...</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propiedades</translation>
    </message>
    <message>
        <source>Remove from this list</source>
        <translation>Quitar de esta lista</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormClientProperties</name>
    <message>
        <source>Device Properties</source>
        <translation>Propiedades del dispositivo</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propiedades</translation>
    </message>
    <message>
        <source>Remote Access</source>
        <translation>Acceso remoto</translation>
    </message>
    <message>
        <source>Devicename:</source>
        <translation>Nombre del dispositivo:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>IP address 1:</source>
        <translation>Dirección IP 1:</translation>
    </message>
    <message>
        <source>MAC address:</source>
        <translation>Dirección MAC:</translation>
    </message>
    <message>
        <source>IP address 2:</source>
        <translation>Dirección IP 2:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Grupo:</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Ninguno)</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Categoría:</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Periphery</source>
        <translation>Periférico</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Comprobar</translation>
    </message>
    <message>
        <source>Query Vigant</source>
        <translation>Consultar Vigant</translation>
    </message>
    <message>
        <source>Query iAMT</source>
        <translation>Consultar iAMT</translation>
    </message>
    <message>
        <source>Query IPMI</source>
        <translation>Consultar IPMI</translation>
    </message>
    <message>
        <source>Enable Wakeup on LAN</source>
        <translation>Activar Wake-on-LAN</translation>
    </message>
    <message>
        <source>Enable Configuration</source>
        <translation>Activar la configuración</translation>
    </message>
    <message>
        <source>Enable Remote Desktop</source>
        <translation>Activar el escritorio remoto</translation>
    </message>
    <message>
        <source>Query SNMP</source>
        <translation>Consultar SNMP</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>Comando:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Este equipo</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormExport</name>
    <message>
        <source>Report Assistent</source>
        <translation>Asistente de informes</translation>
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
        <translation>Versión</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenido</translation>
    </message>
    <message>
        <source>This Assistant helps you to save or export the whole or a part of the report.</source>
        <translation>Este asistente le ayuda a guardar o exportar el informe completo o una parte de él.</translation>
    </message>
    <message>
        <source>Click Next to continue</source>
        <translation>Haga clic en «Siguiente» para continuar</translation>
    </message>
    <message>
        <source>Please select the fileformat and filename</source>
        <translation>Seleccione el formato y el nombre del archivo</translation>
    </message>
    <message>
        <source>Export chart only</source>
        <translation>Exportar solo el gráfico</translation>
    </message>
    <message>
        <source>Fileformat</source>
        <translation>Formato de archivo</translation>
    </message>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Informe de Taveric (*.trp)</translation>
    </message>
    <message>
        <source>HTML document (*.htm)</source>
        <translation>Documento HTML (*.htm)</translation>
    </message>
    <message>
        <source>MIME HTML document (*.mht)</source>
        <translation>Documento MIME HTML (*.mht)</translation>
    </message>
    <message>
        <source>XML document (*.xml)</source>
        <translation>Documento XML (*.xml)</translation>
    </message>
    <message>
        <source>JSON document (*.json)</source>
        <translation>Documento JSON (*.json)</translation>
    </message>
    <message>
        <source>Textfile (*.csv)</source>
        <translation>Archivo de texto (*.csv)</translation>
    </message>
    <message>
        <source>Textfile (*.txt)</source>
        <translation>Archivo de texto (*.txt)</translation>
    </message>
    <message>
        <source>Grafikfile (*.wmf)</source>
        <translation>Archivo de imagen (*.wmf)</translation>
    </message>
    <message>
        <source>Word document (*.docx)</source>
        <translation>Documento de Word (*.docx)</translation>
    </message>
    <message>
        <source>The Word document is written to the file and then opened in the desktop&apos;s word processor.</source>
        <translation>El documento de Word se escribe en el archivo y después se abre en el procesador de textos del escritorio.</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>Nombre de archivo:</translation>
    </message>
    <message>
        <source>Contents of the report:</source>
        <translation>Contenido del informe:</translation>
    </message>
    <message>
        <source>Additional Commentary:</source>
        <translation>Comentario adicional:</translation>
    </message>
    <message>
        <source>Date were found, that were marked as &quot;private&quot;. Be careful if you publish private data.</source>
        <translation>Se encontraron datos marcados como &quot;privados&quot;. Tenga cuidado si publica datos privados.</translation>
    </message>
    <message>
        <source>Yes, save private information to report</source>
        <translation>Sí, guardar la información privada en el informe</translation>
    </message>
    <message>
        <source>Click here to open the report file</source>
        <translation>Haga clic aquí para abrir el archivo de informe</translation>
    </message>
    <message>
        <source>Press OK to close the assistent</source>
        <translation>Haga clic en «Aceptar» para cerrar el asistente</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Atrás</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Siguiente &gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Report has been saved successfully</source>
        <translation>El informe se guardó correctamente</translation>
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
    <name>ostero::ui::TFormPowerOptions</name>
    <message>
        <source>Power Options</source>
        <translation>Opciones de energía</translation>
    </message>
    <message>
        <source>Current Power State:</source>
        <translation>Estado de energía actual:</translation>
    </message>
    <message>
        <source>Wake up on LAN</source>
        <translation>Wake-on-LAN</translation>
    </message>
    <message>
        <source>Vigant Power Options</source>
        <translation>Opciones de energía de Vigant</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Apagar el sistema</translation>
    </message>
    <message>
        <source>iAMT Power Options</source>
        <translation>Opciones de energía iAMT</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer (reset)</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Apagar y encender</translation>
    </message>
    <message>
        <source>IPMI Power Options</source>
        <translation>Opciones de energía IPMI</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Encender</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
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
    <message>
        <source>Te&amp;xt:</source>
        <translation>&amp;Texto:</translation>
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
    <message>
        <source>This computer</source>
        <translation>Este equipo</translation>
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
    <name>ostero::ui::TTestsPage</name>
    <message>
        <source>Functiontests</source>
        <translation>Pruebas de funcionamiento</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Pruebas de rendimiento</translation>
    </message>
    <message>
        <source>Stresstest</source>
        <translation>Prueba de estrés</translation>
    </message>
    <message>
        <source>Autologon Password:</source>
        <translation>Contraseña del inicio de sesión automático:</translation>
    </message>
    <message>
        <source>&amp;Log sensor informations</source>
        <translation>&amp;Registrar los datos de los sensores</translation>
    </message>
    <message>
        <source>Some tests read whole disks only with administrator rights</source>
        <translation>Algunas pruebas solo leen discos completos con derechos de administrador</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Automatic R&amp;estarts</source>
        <translation>Reinicios a&amp;utomáticos</translation>
    </message>
    <message>
        <source>St&amp;art</source>
        <translation>I&amp;niciar</translation>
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
