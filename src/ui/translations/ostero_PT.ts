<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Captions</name>
    <message>
        <source>Basic information</source>
        <translation>Informações básicas</translation>
    </message>
    <message>
        <source>Hardwaredevices</source>
        <translation>Dispositivos de hardware</translation>
    </message>
    <message>
        <source>Systeminformation</source>
        <translation>Informações do sistema</translation>
    </message>
    <message>
        <source>Testresults</source>
        <translation>Resultados dos testes</translation>
    </message>
    <message>
        <source>Software Preinstallation</source>
        <translation>Software pré-instalado</translation>
    </message>
    <message>
        <source>Commentary</source>
        <translation>Comentário</translation>
    </message>
    <message>
        <source>Sensors and usage</source>
        <translation>Sensores e utilização</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Registo dos sensores</translation>
    </message>
    <message>
        <source>iAMT information</source>
        <translation>Informações iAMT</translation>
    </message>
    <message>
        <source>IPMI information</source>
        <translation>Informações IPMI</translation>
    </message>
    <message>
        <source>SNMP information</source>
        <translation>Informações SNMP</translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation>Resumo do sistema</translation>
    </message>
    <message>
        <source>Program modules</source>
        <translation>Módulos do programa</translation>
    </message>
    <message>
        <source>Scanning sensors and usage</source>
        <translation>A ler sensores e utilização</translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation>Sistema operativo</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Data/hora</translation>
    </message>
    <message>
        <source>System name</source>
        <translation>Nome do sistema</translation>
    </message>
    <message>
        <source>System serial number</source>
        <translation>Número de série do sistema</translation>
    </message>
    <message>
        <source>No information available</source>
        <translation>Nenhuma informação disponível</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>File &apos;%s&apos; is a new file format. You have to update the program to read this file.</source>
        <translation>O ficheiro &apos;%s&apos; tem um formato mais recente. Atualize o programa para ler este ficheiro.</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; is not a valid report file, or the file is damaged!</source>
        <translation>O ficheiro &apos;%s&apos; não é um ficheiro de relatório válido ou está danificado!</translation>
    </message>
    <message>
        <source>Obtaining information...</source>
        <translation>A obter informações...</translation>
    </message>
    <message>
        <source>Initializing module %s...</source>
        <translation>A inicializar o módulo %s...</translation>
    </message>
    <message>
        <source>Scanning hardware devices...</source>
        <translation>A analisar os dispositivos de hardware...</translation>
    </message>
    <message>
        <source>Scanning Windows System Information...</source>
        <translation>A analisar as informações do sistema...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Desligado...</translation>
    </message>
    <message>
        <source>Cannot get connection to Taveric Vigant. Please check that Taveric Vigant is running as service or application.</source>
        <translation>Não é possível ligar ao Taveric Vigant. Verifique se o Taveric Vigant está a ser executado como serviço ou aplicação.</translation>
    </message>
    <message>
        <source>Reading test results...</source>
        <translation>A ler os resultados dos testes...</translation>
    </message>
    <message>
        <source>Reading Sensorlog data</source>
        <translation>A ler o registo dos sensores</translation>
    </message>
    <message>
        <source>An error occurred while reading sensorlogfile &apos;%s&apos;: %s</source>
        <translation>Ocorreu um erro ao ler o ficheiro de registo dos sensores &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>Errormessage from service Taveric Vigant received: %s</source>
        <translation>Mensagem de erro recebida do serviço Taveric Vigant: %s</translation>
    </message>
    <message>
        <source>Errormessage from remote host &apos;%s&apos; received: %s</source>
        <translation>Mensagem de erro recebida do anfitrião remoto &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>Error in query to remote host &apos;%s&apos;. %s</source>
        <translation>Erro na consulta ao anfitrião remoto &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>The service %s has stopped working. Restart the service?</source>
        <translation>O serviço %s deixou de funcionar. Reiniciar o serviço?</translation>
    </message>
    <message>
        <source>Starting service &apos;%s&apos;...</source>
        <translation>A iniciar o serviço &apos;%s&apos;...</translation>
    </message>
    <message>
        <source>Illegal answer received: %s</source>
        <translation>Resposta inválida recebida: %s</translation>
    </message>
    <message>
        <source>Cannot load library &apos;%s&apos;</source>
        <translation>Não é possível carregar a biblioteca &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Cannot get Entrypoint for function &apos;%s&apos; in library &apos;%s&apos;</source>
        <translation>Ponto de entrada da função &apos;%s&apos; não encontrado na biblioteca &apos;%s&apos;</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; not found</source>
        <translation>Ficheiro &apos;%s&apos; não encontrado</translation>
    </message>
    <message>
        <source>Cannot find text &apos;%s&apos;</source>
        <translation>Texto &apos;%s&apos; não encontrado</translation>
    </message>
    <message>
        <source>No error entrys found</source>
        <translation>Nenhuma entrada de erro encontrada</translation>
    </message>
    <message>
        <source>No warnings found</source>
        <translation>Nenhum aviso encontrado</translation>
    </message>
    <message>
        <source>Cannot find another occurrence of the text</source>
        <translation>Não há mais ocorrências do texto</translation>
    </message>
    <message>
        <source>No more error entrys found</source>
        <translation>Não foram encontradas mais entradas de erro</translation>
    </message>
    <message>
        <source>No more warnings found</source>
        <translation>Não foram encontrados mais avisos</translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; not found</source>
        <translation>Pasta &apos;%s&apos; não encontrada</translation>
    </message>
    <message>
        <source>No differences found!</source>
        <translation>Não foram encontradas diferenças!</translation>
    </message>
    <message>
        <source>No more differences found!</source>
        <translation>Não foram encontradas mais diferenças!</translation>
    </message>
    <message>
        <source>No previous differences found</source>
        <translation>Não foram encontradas diferenças anteriores</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informação</translation>
    </message>
    <message>
        <source>Error in query service Taveric Vigant over shared mem.</source>
        <translation>Erro na consulta ao serviço Taveric Vigant através da memória partilhada.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem.</source>
        <translation>Tempo limite esgotado na consulta ao serviço Taveric Vigant através da memória partilhada.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem. The service is blocked.</source>
        <translation>Tempo limite esgotado na consulta ao serviço Taveric Vigant através da memória partilhada. O serviço está bloqueado.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Relatório Taveric (*.trp)</translation>
    </message>
    <message>
        <source>Sobrane Report (*.srp)</source>
        <translation>Relatório Sobrane (*.srp)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos os ficheiros (*)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormMain</name>
    <message>
        <source>Hardware and system information</source>
        <translation>Informações de hardware e do sistema</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormSearch</name>
    <message>
        <source>Search...</source>
        <translation>Pesquisar...</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Texto:</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>&amp;Entradas de erro</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>&amp;Avisos</translation>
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
        <translation>&amp;Relatório</translation>
    </message>
    <message>
        <source>View a report file</source>
        <translation>Ver um ficheiro de relatório</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Pesquisar</translation>
    </message>
    <message>
        <source>Scan directory with report files</source>
        <translation>Pesquisar uma pasta de ficheiros de relatório</translation>
    </message>
    <message>
        <source>S&amp;ystem information</source>
        <translation>Informações do &amp;sistema</translation>
    </message>
    <message>
        <source>Hardware and Systeminformation</source>
        <translation>Informações de hardware e do sistema</translation>
    </message>
    <message>
        <source>Hardware&amp;tests</source>
        <translation>Testes de &amp;hardware</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;juda</translation>
    </message>
    <message>
        <source>Programdescription</source>
        <translation>Descrição do programa</translation>
    </message>
    <message>
        <source>Program&amp;options</source>
        <translation>&amp;Opções do programa</translation>
    </message>
    <message>
        <source>Information and settings</source>
        <translation>Informações e definições</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Sair do programa</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMyTreeView</name>
    <message>
        <source>Click here to follow the link</source>
        <translation>Clique aqui para abrir a ligação</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportModel</name>
    <message>
        <source>Property</source>
        <translation>Propriedade</translation>
    </message>
    <message>
        <source>Old value</source>
        <translation>Valor antigo</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>New value</source>
        <translation>Valor novo</translation>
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
        <translation>Abrir um ficheiro de relatório</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>Compare with a second file</source>
        <translation>Comparar com um segundo ficheiro</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save or export</source>
        <translation>Guardar ou exportar</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Pesquisar...</translation>
    </message>
    <message>
        <source>Search text or entrys in the report</source>
        <translation>Pesquisar texto ou entradas no relatório</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Localizar seguinte</translation>
    </message>
    <message>
        <source>Find next ocurrence</source>
        <translation>Localizar a ocorrência seguinte</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>A comparar...</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSearchPage</name>
    <message>
        <source>Select a directory to examine:</source>
        <translation>Selecione a pasta a examinar:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Pasta:</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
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
        <translation>&amp;Entradas de erro</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>&amp;Avisos</translation>
    </message>
    <message>
        <source>Check Date Range</source>
        <translation>Verificar o intervalo de datas</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Início:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fim:</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nome do ficheiro</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Última alteração</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar para a área de transferência</translation>
    </message>
    <message>
        <source>Scanned: %1, Found: %2</source>
        <translation>Examinados: %1, encontrados: %2</translation>
    </message>
    <message>
        <source>, Search canceled</source>
        <translation>, pesquisa cancelada</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoPage</name>
    <message>
        <source>Connect</source>
        <translation>Ligar</translation>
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
        <translation>Fechar comparação</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuração</translation>
    </message>
    <message>
        <source>Power Options</source>
        <translation>Opções de energia</translation>
    </message>
    <message>
        <source>Remote Desktop</source>
        <translation>Ambiente de trabalho remoto</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desligar</translation>
    </message>
    <message>
        <source>Compare with a report file</source>
        <translation>Comparar com um ficheiro de relatório</translation>
    </message>
    <message>
        <source>Closes the compare mode</source>
        <translation>Fecha o modo de comparação</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Desligado...</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>A comparar...</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoSession</name>
    <message>
        <source>This computer</source>
        <translation>Este computador</translation>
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
        <translation>Ir para a diferença anterior (F7)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>Goto next difference (F8)</source>
        <translation>Ir para a diferença seguinte (F8)</translation>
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
        <translation>Copiar para a área de transferência</translation>
    </message>
    <message>
        <source>&amp;Expand</source>
        <translation>&amp;Expandir</translation>
    </message>
    <message>
        <source>&amp;Collapse</source>
        <translation>&amp;Recolher</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Pesquisar...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Localizar seguinte</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>Modo de depuração</translation>
    </message>
    <message>
        <source>Previous Difference</source>
        <translation>Diferença anterior</translation>
    </message>
    <message>
        <source>Next Difference</source>
        <translation>Diferença seguinte</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
</context>
</TS>
