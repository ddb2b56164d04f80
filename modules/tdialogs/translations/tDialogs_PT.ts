<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>TCheckTexts</name>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation>A porta tem de ser um número inteiro de 1 a 65535.</translation>
    </message>
    <message>
        <source>The query time-out must be a whole number of milliseconds from 1 to %1.</source>
        <translation>O tempo limite das consultas tem de ser um número inteiro de milissegundos de 1 a %1.</translation>
    </message>
    <message>
        <source>The language must be one of %1, or empty for the language of the desktop.</source>
        <translation>O idioma tem de ser um de %1, ou vazio para o idioma do ambiente de trabalho.</translation>
    </message>
    <message>
        <source>A value cannot hold double quotes or line breaks.</source>
        <translation>Um valor não pode conter aspas duplas nem quebras de linha.</translation>
    </message>
    <message>
        <source>The settings could not be stored. Please check that the settings file can be written.</source>
        <translation>Não foi possível guardar as definições. Verifique se o ficheiro de definições pode ser escrito.</translation>
    </message>
</context>
<context>
    <name>TDialogFrame</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>Ligação remota</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Anfitrião:</translation>
    </message>
    <message>
        <source>No host is given: the device has no host name or address.</source>
        <translation>Nenhum anfitrião indicado: o dispositivo não tem nome de anfitrião nem endereço.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither an IP address nor a valid host name.</source>
        <translation>&apos;%1&apos; não é um endereço IP nem um nome de anfitrião válido.</translation>
    </message>
    <message>
        <source>Agent p&amp;assword:</source>
        <translation>Palavra-passe do a&amp;gente:</translation>
    </message>
    <message>
        <source>&amp;Show the password</source>
        <translation>&amp;Mostrar a palavra-passe</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Porta:</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Tempo limite das consultas (ms):</translation>
    </message>
</context>
<context>
    <name>TOptionsDialog</name>
    <message>
        <source>Program options</source>
        <translation>Opções do programa</translation>
    </message>
    <message>
        <source>Taveric Ostero</source>
        <translation>Taveric Ostero</translation>
    </message>
    <message>
        <source>Taveric Ostero, version %1</source>
        <translation>Taveric Ostero, versão %1</translation>
    </message>
    <message>
        <source>Interface &amp;language:</source>
        <translation>&amp;Idioma da interface:</translation>
    </message>
    <message>
        <source>Automatic (the language of the desktop)</source>
        <translation>Automático (o idioma do ambiente de trabalho)</translation>
    </message>
    <message>
        <source>Remote &amp;port:</source>
        <translation>&amp;Porta remota:</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Tempo limite das consultas (ms):</translation>
    </message>
</context>
<context>
    <name>TPasswordDialog</name>
    <message>
        <source>Logon</source>
        <translation>Início de sessão</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Palavra-passe</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nome de &amp;utilizador:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Palavra-passe:</translation>
    </message>
    <message>
        <source>The user name contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>O nome de utilizador contém caracteres que não podem ser transmitidos. Utilize apenas caracteres da Europa Ocidental.</translation>
    </message>
    <message>
        <source>The password contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>A palavra-passe contém caracteres que não podem ser transmitidos. Utilize apenas caracteres da Europa Ocidental.</translation>
    </message>
</context>
<context>
    <name>TRegConfigDialog</name>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>There is no settings section &apos;%1&apos; under %2.</source>
        <translation>Não existe nenhuma secção de definições &apos;%1&apos; em %2.</translation>
    </message>
    <message>
        <source>Settings under %1. Change a value in the column Value; it is stored as the second field of its record.</source>
        <translation>Definições em %1. Altere um valor na coluna Valor; é guardado como o segundo campo do respetivo registo.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Chave</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Registo</translation>
    </message>
    <message>
        <source>(not stored)</source>
        <translation>(não guardado)</translation>
    </message>
</context>
<context>
    <name>TSharedMemConfigDialog</name>
    <message>
        <source>Taveric Vigant on this computer</source>
        <translation>Taveric Vigant neste computador</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Tempo limite das consultas (ms):</translation>
    </message>
    <message>
        <source>Taveric Vigant is not running on this computer. The viewer reads this computer&apos;s information itself, without sensors.</source>
        <translation>O Taveric Vigant não está em execução neste computador. O programa lê ele próprio as informações deste computador, sem sensores.</translation>
    </message>
    <message>
        <source>Taveric Vigant is running on this computer.</source>
        <translation>O Taveric Vigant está em execução neste computador.</translation>
    </message>
    <message>
        <source>It runs as the service vigant.service (user %1).</source>
        <translation>É executado como o serviço vigant.service (utilizador %1).</translation>
    </message>
    <message>
        <source>The service vigant.service is starting.</source>
        <translation>O serviço vigant.service está a iniciar.</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1; the service vigant.service is installed but stopped.</source>
        <translation>Foi iniciado manualmente pelo utilizador %1; o serviço vigant.service está instalado mas parado.</translation>
    </message>
    <message>
        <source>The service vigant.service is installed but stopped. An administrator starts it with: systemctl start vigant.service</source>
        <translation>O serviço vigant.service está instalado mas parado. Um administrador inicia-o com: systemctl start vigant.service</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1.</source>
        <translation>Foi iniciado manualmente pelo utilizador %1.</translation>
    </message>
    <message>
        <source>The service vigant.service is not installed.</source>
        <translation>O serviço vigant.service não está instalado.</translation>
    </message>
    <message>
        <source>You may query it: the viewer shows its information, sensors included.</source>
        <translation>Pode consultá-lo: o programa mostra as suas informações, incluindo os sensores.</translation>
    </message>
    <message>
        <source>You may not query it: it serves only the user %1, who started it.</source>
        <translation>Não pode consultá-lo: serve apenas o utilizador %1, que o iniciou.</translation>
    </message>
    <message>
        <source>You may not query it yet: you were added to the group %1. Log out and in again to use it.</source>
        <translation>Ainda não pode consultá-lo: foi adicionado ao grupo %1. Termine a sessão e inicie-a de novo para o utilizar.</translation>
    </message>
    <message>
        <source>You may not query it: only members of the group %1 may. An administrator adds you with: usermod -aG %1 %2</source>
        <translation>Não pode consultá-lo: só os membros do grupo %1 podem. Um administrador adiciona-o com: usermod -aG %1 %2</translation>
    </message>
    <message>
        <source>You may not query it: it runs as the user %1, whom the viewer does not trust. Only the service&apos;s agent (user vigant) and agents you start yourself are queried.</source>
        <translation>Não pode consultá-lo: é executado como o utilizador %1, em quem o programa não confia. Só são consultados o agente do serviço (utilizador vigant) e os agentes que o próprio utilizador inicia.</translation>
    </message>
</context>
</TS>
