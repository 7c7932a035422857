# Where the installed program finds its parts. The modules loaded on first use (the live window,
# the webcam) live in <libdir>/corvalen; the program looks for them by the path from its own
# folder to there, so no absolute path is compiled in. The build tree keeps the same shape for
# the programs one folder deep (build/app, build/bench); the tests name the folder in
# CORVALEN_MODULOS.
set(CORVALEN_APP_ID "br.com.velmora.corvalen")
set(CORVALEN_PASTA_MODULOS "${CMAKE_INSTALL_LIBDIR}/corvalen")
file(RELATIVE_PATH CORVALEN_MODULOS_RELATIVO "/prefixo/${CMAKE_INSTALL_BINDIR}" "/prefixo/${CORVALEN_PASTA_MODULOS}")
set(CORVALEN_MODULOS_NA_CONSTRUCAO "${CMAKE_BINARY_DIR}/${CORVALEN_PASTA_MODULOS}")

# The install is split in two: the client, and the live window that alone pulls in the browser
# engine. Each part becomes one Debian package (cmake/Pacote.cmake).
function(corvalen_modulo alvo)
  set_target_properties(${alvo} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CORVALEN_MODULOS_NA_CONSTRUCAO})
endfunction()

set(CORVALEN_COMPONENTES cliente aovivo)
set(CORVALEN_PACOTES corvalen corvalen-aovivo)
