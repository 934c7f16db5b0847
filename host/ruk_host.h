/* The host's own side of the stand-in zix_ruk.dll: what a program that runs a graph calls (ruk_run, the tests), and
 * the controls with which tests watch the host and make its files fail. Plug-ins use ruk.h alone. */
#ifndef RUK_HOST_H
#define RUK_HOST_H

#include "ruk.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A new host context with an empty log; released last, after every graph and plug-in of it. */
RUK_API ruk_context* RUK_CALL ruk_newContext(void);
/* The registered plug-in of that name, or null. */
RUK_API ruk_plugin* RUK_CALL ruk_contextFindPlugin(ruk_context* ctx, const char* name);
/* Calls the destroy function of every registered plug-in, newest first, and forgets them: before the module that
 * made them is unloaded. */
RUK_API void RUK_CALL ruk_contextDropPlugins(ruk_context* ctx);
RUK_API int RUK_CALL ruk_getLastError(ruk_context* ctx);

RUK_API ruk_graph* RUK_CALL ruk_newGraph(ruk_context* ctx);
/* Asks the plug-in to make a node in the graph: its id, 0 when the plug-in failed or has no create function. */
RUK_API uint64_t RUK_CALL ruk_pluginCreateNode(ruk_plugin* plugin, ruk_graph* graph);
RUK_API ruk_node* RUK_CALL ruk_graphGetNode(ruk_graph* graph, uint64_t id);
/* Takes the node out of the graph; its destroy function runs when the last reference goes. */
RUK_API void RUK_CALL ruk_graphRemoveNode(ruk_graph* graph, uint64_t id);

/* Runs the node's work function once: its result, or -1 when it has none. */
RUK_API int RUK_CALL ruk_nodeWork(ruk_node* node);
RUK_API int RUK_CALL ruk_nodeIsFinishedForNow(ruk_node* node);
RUK_API int RUK_CALL ruk_nodeGetPortCount(ruk_node* node);
RUK_API ruk_port* RUK_CALL ruk_nodeGetPort(ruk_node* node, int index);
RUK_API ruk_port* RUK_CALL ruk_nodeFindPort(ruk_node* node, const char* name);

RUK_API const char* RUK_CALL ruk_portGetName(ruk_port* port);
RUK_API ruk_value* RUK_CALL ruk_portGetDescription(ruk_port* port); /* counted; null when none */
RUK_API int RUK_CALL ruk_portGetMinConnections(ruk_port* port);
RUK_API int RUK_CALL ruk_portGetConnectionCount(ruk_port* port);
/* Offers the port a connection with that description (borrowed) and queue (borrowed, or null): the result of the
 * port's on-connect function, 0 without one or when the port holds its greatest number of connections. */
RUK_API int RUK_CALL ruk_portConnect(ruk_port* port, ruk_value* description, ruk_list* queue);

RUK_API int RUK_CALL ruk_tableSetInt(ruk_table* table, const char* key, int64_t value);
RUK_API int RUK_CALL ruk_tableSetFract(ruk_table* table, const char* key, ruk_fract* value);
RUK_API int RUK_CALL ruk_tableSetTable(ruk_table* table, const char* key, ruk_table* value);
/* Copies the bytes. */
RUK_API int RUK_CALL ruk_tableSetData(ruk_table* table, const char* key, const void* data, int64_t size);
/* Puts a data value of `size` bytes under the key and gives its bytes to fill in; null when out of memory. */
RUK_API void* RUK_CALL ruk_tableNewData(ruk_table* table, const char* key, int64_t size);
RUK_API int64_t RUK_CALL ruk_listGetMaxEntryCount(ruk_list* list); /* -1: unbounded */

RUK_API int RUK_CALL ruk_logGetEntryCount(ruk_log* log);
/* Borrows the texts of entry `index`; 0 when there is none. */
RUK_API int RUK_CALL ruk_logGetEntry(ruk_log* log, int index, int* level, const char** source, const char** text);

/* Test controls, process-wide. */
/* Host objects and allocations that are alive now. */
RUK_API int64_t RUK_CALL ruk_standinLiveObjects(void);
RUK_API int64_t RUK_CALL ruk_standinLiveAllocations(void);
/* ruk_fileWrite gives 0 from the call after `goodCalls` successful ones on, in every file; -1 never. Counts anew. */
RUK_API void RUK_CALL ruk_standinFailWritesAfter(int64_t goodCalls);
/* Every file takes at most `bytes` bytes on disk, as on a full disk; -1 unlimited. */
RUK_API void RUK_CALL ruk_standinLimitFileSize(int64_t bytes);

#ifdef __cplusplus
}
#endif

#endif
