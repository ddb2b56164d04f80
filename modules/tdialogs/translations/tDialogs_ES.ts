<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TCheckTexts</name>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation>El puerto debe ser un número entero entre 1 y 65535.</translation>
    </message>
    <message>
        <source>The query time-out must be a whole number of milliseconds from 1 to %1.</source>
        <translation>El tiempo de espera de consulta debe ser un número entero de milisegundos entre 1 y %1.</translation>
    </message>
    <message>
        <source>The language must be one of %1, or empty for the language of the desktop.</source>
        <translation>El idioma debe ser uno de %1, o vacío para usar el idioma del escritorio.</translation>
    </message>
    <message>
        <source>A value cannot hold double quotes or line breaks.</source>
        <translation>Un valor no puede contener comillas dobles ni saltos de línea.</translation>
    </message>
    <message>
        <source>The settings could not be stored. Please check that the settings file can be written.</source>
        <translation>No se pudo guardar la configuración. Compruebe que se puede escribir en el archivo de configuración.</translation>
    </message>
</context>
<context>
    <name>TDialogFrame</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TIpConfigDialog</name>
    <message>
        <source>Remote connection</source>
        <translation>Conexión remota</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>No host is given: the device has no host name or address.</source>
        <translation>No se ha indicado ningún host: el dispositivo no tiene nombre de host ni dirección.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither an IP address nor a valid host name.</source>
        <translation>&apos;%1&apos; no es una dirección IP ni un nombre de host válido.</translation>
    </message>
    <message>
        <source>Agent p&amp;assword:</source>
        <translation>&amp;Contraseña del agente:</translation>
    </message>
    <message>
        <source>&amp;Show the password</source>
        <translation>&amp;Mostrar la contraseña</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Puerto:</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Tiempo de espera de consulta (ms):</translation>
    </message>
    <message>
        <source>&amp;Forget</source>
        <translation>&amp;Olvidar</translation>
    </message>
    <message>
        <source>Forget the pinned certificate when you press OK: the next connection pins the certificate the host offers then. Only do this when the host&apos;s agent was set up again.</source>
        <translation>Olvidar el certificado fijado al pulsar Aceptar: la próxima conexión fija el certificado que ofrezca entonces el equipo. Hágalo solo si el agente del equipo se ha vuelto a instalar.</translation>
    </message>
    <message>
        <source>Certificate:</source>
        <translation>Certificado:</translation>
    </message>
    <message>
        <source>The pinned certificates cannot be read: %1</source>
        <translation>No se pueden leer los certificados fijados: %1</translation>
    </message>
    <message>
        <source>None pinned yet: the next connection pins the certificate the host offers.</source>
        <translation>Ninguno fijado aún: la próxima conexión fija el certificado que ofrezca el equipo.</translation>
    </message>
    <message>
        <source>%1
Forgotten when you press OK: the next connection pins the certificate the host offers then.</source>
        <translation>%1
Se olvidará al pulsar Aceptar: la próxima conexión fija el certificado que ofrezca entonces el equipo.</translation>
    </message>
    <message>
        <source>The pinned certificate could not be forgotten: %1</source>
        <translation>No se pudo olvidar el certificado fijado: %1</translation>
    </message>
</context>
<context>
    <name>TOptionsDialog</name>
    <message>
        <source>Program options</source>
        <translation>Opciones del programa</translation>
    </message>
    <message>
        <source>Taveric Ostero</source>
        <translation>Taveric Ostero</translation>
    </message>
    <message>
        <source>Taveric Ostero, version %1</source>
        <translation>Taveric Ostero, versión %1</translation>
    </message>
    <message>
        <source>Interface &amp;language:</source>
        <translation>&amp;Idioma de la interfaz:</translation>
    </message>
    <message>
        <source>Automatic (the language of the desktop)</source>
        <translation>Automático (el idioma del escritorio)</translation>
    </message>
    <message>
        <source>Remote &amp;port:</source>
        <translation>&amp;Puerto remoto:</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Tiempo de espera de consulta (ms):</translation>
    </message>
</context>
<context>
    <name>TPasswordDialog</name>
    <message>
        <source>Logon</source>
        <translation>Inicio de sesión</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Usuario:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Contraseña:</translation>
    </message>
    <message>
        <source>The user name contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>El nombre de usuario contiene caracteres que no se pueden transmitir. Use solo caracteres de Europa occidental.</translation>
    </message>
    <message>
        <source>The password contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>La contraseña contiene caracteres que no se pueden transmitir. Use solo caracteres de Europa occidental.</translation>
    </message>
</context>
<context>
    <name>TRegConfigDialog</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>There is no settings section &apos;%1&apos; under %2.</source>
        <translation>No existe ninguna sección de configuración &apos;%1&apos; en %2.</translation>
    </message>
    <message>
        <source>Settings under %1. Change a value in the column Value; it is stored as the second field of its record.</source>
        <translation>Configuración en %1. Cambie un valor en la columna Valor; se guarda como el segundo campo de su registro.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>(not stored)</source>
        <translation>(no guardado)</translation>
    </message>
</context>
<context>
    <name>TSharedMemConfigDialog</name>
    <message>
        <source>Taveric Vigant on this computer</source>
        <translation>Taveric Vigant en este equipo</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Tiempo de espera de consulta (ms):</translation>
    </message>
    <message>
        <source>Taveric Vigant is not running on this computer. The viewer reads this computer&apos;s information itself, without sensors.</source>
        <translation>Taveric Vigant no se está ejecutando en este equipo. El programa lee por sí mismo la información de este equipo, sin sensores.</translation>
    </message>
    <message>
        <source>Taveric Vigant is running on this computer.</source>
        <translation>Taveric Vigant se está ejecutando en este equipo.</translation>
    </message>
    <message>
        <source>It runs as the service vigant.service (user %1).</source>
        <translation>Se ejecuta como el servicio vigant.service (usuario %1).</translation>
    </message>
    <message>
        <source>The service vigant.service is starting.</source>
        <translation>El servicio vigant.service se está iniciando.</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1; the service vigant.service is installed but stopped.</source>
        <translation>Lo inició manualmente el usuario %1; el servicio vigant.service está instalado pero detenido.</translation>
    </message>
    <message>
        <source>The service vigant.service is installed but stopped. An administrator starts it with: systemctl start vigant.service</source>
        <translation>El servicio vigant.service está instalado pero detenido. Un administrador lo inicia con: systemctl start vigant.service</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1.</source>
        <translation>Lo inició manualmente el usuario %1.</translation>
    </message>
    <message>
        <source>The service vigant.service is not installed.</source>
        <translation>El servicio vigant.service no está instalado.</translation>
    </message>
    <message>
        <source>You may query it: the viewer shows its information, sensors included.</source>
        <translation>Puede consultarlo: el programa muestra su información, sensores incluidos.</translation>
    </message>
    <message>
        <source>You may not query it: it serves only the user %1, who started it.</source>
        <translation>No puede consultarlo: solo atiende al usuario %1, que lo inició.</translation>
    </message>
    <message>
        <source>You may not query it yet: you were added to the group %1. Log out and in again to use it.</source>
        <translation>Todavía no puede consultarlo: se le añadió al grupo %1. Cierre la sesión y vuelva a iniciarla para usarlo.</translation>
    </message>
    <message>
        <source>You may not query it: only members of the group %1 may. An administrator adds you with: usermod -aG %1 %2</source>
        <translation>No puede consultarlo: solo pueden hacerlo los miembros del grupo %1. Un administrador le añade con: usermod -aG %1 %2</translation>
    </message>
    <message>
        <source>You may not query it: it runs as the user %1, whom the viewer does not trust. Only the service&apos;s agent (user vigant) and agents you start yourself are queried.</source>
        <translation>No puede consultarlo: se ejecuta como el usuario %1, en quien el programa no confía. Solo se consultan el agente del servicio (usuario vigant) y los agentes que inicie usted mismo.</translation>
    </message>
    <message>
        <source>Remote access</source>
        <translation>Acceso remoto</translation>
    </message>
    <message>
        <source>Configuration file: %1</source>
        <translation>Archivo de configuración: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration file cannot be read: %1</source>
        <translation>No se puede leer el archivo de configuración del agente: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration file has an error: %1. Correct it first; the agent does not start with it.</source>
        <translation>El archivo de configuración del agente tiene un error: %1. Corríjalo primero; con él el agente no se inicia.</translation>
    </message>
    <message>
        <source>Serve viewers on other &amp;computers (TCP with TLS 1.3)</source>
        <translation>Atender a visores de otros &amp;equipos (TCP con TLS 1.3)</translation>
    </message>
    <message>
        <source>Remote p&amp;ort:</source>
        <translation>P&amp;uerto remoto:</translation>
    </message>
    <message>
        <source>No password is set yet: every login is refused.</source>
        <translation>Aún no hay contraseña: se rechaza todo inicio de sesión.</translation>
    </message>
    <message>
        <source>A password is set.</source>
        <translation>Hay una contraseña establecida.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>&amp;New password:</source>
        <translation>&amp;Nueva contraseña:</translation>
    </message>
    <message>
        <source>Re&amp;peat the new password:</source>
        <translation>&amp;Repetir la nueva contraseña:</translation>
    </message>
    <message>
        <source>Stored as a salted hash, never as the password. A running agent takes a new password at the next login; empty fields keep the password.</source>
        <translation>Se guarda como hash con sal, nunca como contraseña. Un agente en marcha toma la nueva contraseña en el siguiente inicio de sesión; los campos vacíos conservan la contraseña.</translation>
    </message>
    <message>
        <source>Only root, or a user who may write %1, changes the agent&apos;s remote access: you see it read-only. To change it, open this dialog as root (ostero /CONFIG:SharedMem).</source>
        <translation>Solo root, o un usuario que pueda escribir %1, cambia el acceso remoto del agente: usted lo ve solo para lectura. Para cambiarlo, abra este diálogo como root (ostero /CONFIG:SharedMem).</translation>
    </message>
    <message>
        <source>The file does not exist yet: OK makes it when you change something.</source>
        <translation>El archivo aún no existe: Aceptar lo crea cuando cambie algo.</translation>
    </message>
    <message>
        <source>The file does not exist: the agent runs without remote access.</source>
        <translation>El archivo no existe: el agente funciona sin acceso remoto.</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it is restarted: systemctl restart vigant.service</source>
        <translation>El agente aplica un cambio de acceso remoto o de puerto al reiniciarse: systemctl restart vigant.service</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it is started again: end it and start it once more.</source>
        <translation>El agente aplica un cambio de acceso remoto o de puerto al volver a iniciarse: deténgalo e inícielo de nuevo.</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it starts.</source>
        <translation>El agente aplica un cambio de acceso remoto o de puerto al iniciarse.</translation>
    </message>
    <message>
        <source>The two new passwords differ.</source>
        <translation>Las dos contraseñas nuevas no coinciden.</translation>
    </message>
    <message>
        <source>The password may hold only characters of Western European languages (Windows-1252): the viewers cannot send others.</source>
        <translation>La contraseña solo puede contener caracteres de lenguas de Europa occidental (Windows-1252): los visores no pueden enviar otros.</translation>
    </message>
    <message>
        <source>Remote access needs a password: type a new one.</source>
        <translation>El acceso remoto necesita una contraseña: escriba una nueva.</translation>
    </message>
    <message>
        <source>The password could not be stored: %1</source>
        <translation>No se pudo guardar la contraseña: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration could not be stored: %1</source>
        <translation>No se pudo guardar la configuración del agente: %1</translation>
    </message>
</context>
</TS>
